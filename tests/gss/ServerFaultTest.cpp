// maw-gss against what broke it: a port already served, uids past 32 bits, uids that do not parse, half-open
// connections, and a database that fails under it.
#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>

#include "GssFixture.h"
#include "support/MawRun.h"

namespace {

using maw::test::Answer;
using maw::test::Ask;
using maw::test::Backend;
using maw::test::GssBackendTest;
using maw::test::GssProcess;

class Server : public GssBackendTest {};
INSTANTIATE_TEST_SUITE_P(Backends, Server, ::testing::Values(Backend::Sqlite, Backend::Postgres), maw::test::BackendName);

TEST(ServerPort, ASecondServerOnAPortInUseStopsAtStart) {
  GssProcess first;
  maw::test::TempDir dir;
  // Bounded: a second server that did start would serve until killed.
  auto second = maw::test::RunCommand("timeout 5 " + std::string(MAW_BINARY_DIR) + "/maw-gss --port " +
                                      std::to_string(first.port()) + " --db " + dir.File("other.db") + " 2>&1");
  EXPECT_EQ(second.code, 1) << second.output;
  EXPECT_NE(second.output.find("cannot listen on 127.0.0.1:" + std::to_string(first.port()) + ": Address already in use"),
            std::string::npos)
      << second.output;
  // Every login reaches the first server's database.
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(Ask(first.url(), "m=login&uid=0").body, "{\"uid\":" + std::to_string(i) + "}");
}

TEST_P(Server, UidsGoPastThirtyTwoBitsAndNoInternalTextReachesAClient) {
  auto db = NewDb();
  auto gss = Start(db, {"--first-uid", "2147483647"});
  for (const char* uid : {"2147483647", "2147483648", "2147483649"}) {
    Answer a = Ask(gss->url(), "m=login&device_data=d&uid=0");
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(a.body, std::string("{\"uid\":") + uid + "}");
    for (const auto& [name, value] : a.headers) EXPECT_EQ(name.find("EXCEPTION"), std::string::npos) << name << ": " << value;
  }
  EXPECT_EQ(gss->Rows("SELECT uid FROM users ORDER BY uid").back(), std::vector<std::string>{"2147483649"});
}

TEST_P(Server, AUidIsStoredAsSentOrRefusedNeverChanged) {
  struct Case {
    const char* uid;  // as sent, form-encoded
    const char* stored;  // nullptr: refused
  } cases[] = {{"7abc", nullptr}, {"99999999999", "99999999999"}, {"9223372036854775807", "9223372036854775807"},
               {"9223372036854775808", nullptr}, {"-3", "-3"}, {"", nullptr}, {"+7", nullptr}, {"%207", nullptr},
               {"7.0", nullptr}, {"0", "0"}};
  auto db = NewDb();
  auto gss = Start(db);
  int level = 0;
  for (const Case& c : cases) {
    std::string id = std::to_string(++level);
    Answer a = Ask(gss->url(), "m=rlevel&level_id=" + id + "&status=start&uid=" + c.uid);
    Answer e = Ask(gss->url(), "m=revent&event=e" + id + "&uid=" + c.uid);
    auto levels = gss->Rows("SELECT uid FROM levels WHERE level_id = '" + id + "'");
    auto events = gss->Rows("SELECT uid FROM events WHERE event = 'e" + id + "'");
    if (c.stored) {
      EXPECT_EQ(a.status, 200) << c.uid;
      EXPECT_EQ(e.status, 200) << c.uid;
      EXPECT_EQ(levels, (maw::test::GssRows{{c.stored}})) << c.uid;
      EXPECT_EQ(events, (maw::test::GssRows{{c.stored}})) << c.uid;
    } else {
      EXPECT_EQ(a.status, 400) << c.uid;
      EXPECT_EQ(a.body, "{\"code\":-1,\"msg\":\"uid must be a whole number\"}") << c.uid;
      EXPECT_EQ(e.status, 400) << c.uid;
      EXPECT_TRUE(levels.empty() && events.empty()) << c.uid;
    }
  }
  // Refused or not, each request is in the log as it came.
  EXPECT_EQ(gss->Queries().size(), 2 * std::size(cases));
}

TEST_P(Server, ARowThatCannotBeStoredIsAnsweredNotStoredAndCostsTheOthersNothing) {
  auto db = NewDb();
  // Batches gathered for half a second: the event and the level report share one.
  auto gss = Start(db, {"--flush-ms", "500"});
  Exec(db, "ALTER TABLE events RENAME TO gone");
  Answer event, level;
  std::thread t([&] { event = Ask(gss->url(), "m=revent&event=lost&uid=1"); });
  level = Ask(gss->url(), "m=rlevel&level_id=1&status=start&uid=1");
  t.join();
  EXPECT_EQ(event.status, 503);
  EXPECT_EQ(event.body, "{\"code\":-1,\"msg\":\"not stored, try again\"}");
  EXPECT_EQ(level.status, 200);
  EXPECT_EQ(gss->Rows("SELECT level_id FROM levels"), (maw::test::GssRows{{"1"}}));
  // The reason is the operator's, in the log: never the client's, never with the password.
  EXPECT_NE(gss->Log().find("requests not stored:"), std::string::npos) << gss->Log();
  if (GetParam() == Backend::Postgres) {
    EXPECT_EQ(gss->Log().find(maw::test::TempPostgres::Shared().password()), std::string::npos) << gss->Log();
  }
}

TEST_P(Server, ASigtermAnswersAndStoresEveryRequestItHasRead) {
  auto db = NewDb();
  auto gss = Start(db, {"--flush-ms", "5000"});  // nothing is written before the signal
  std::vector<std::thread> clients;
  std::vector<Answer> answers(16);
  for (size_t i = 0; i < answers.size(); ++i)
    clients.emplace_back([&, i] { answers[i] = Ask(gss->url(), "m=revent&event=e" + std::to_string(i) + "&uid=1"); });
  // Every request read and queued: they are in flight until the signal.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  int status = gss->Stop(SIGTERM);
  for (auto& c : clients) c.join();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (const Answer& a : answers) EXPECT_EQ(a.body, "{\"code\":0,\"msg\":\"ok\"}");
  EXPECT_EQ(gss->Rows("SELECT COUNT(*) FROM events"), (maw::test::GssRows{{"16"}}));
}

// Connections that never send a byte, each held open.
std::vector<int> HalfOpen(int port, int count) {
  std::vector<int> out;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  for (int i = 0; i < count; ++i) {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) out.push_back(s);
  }
  return out;
}

TEST(ServerConnections, HalfOpenConnectionsDelayNoAnswerAndAreClosed) {
  GssProcess gss;
  std::vector<int> idle = HalfOpen(gss.port(), 100);
  ASSERT_EQ(idle.size(), 100u);
  // The game gives up after 8 s; before the pool and the timeouts this waited for them in turn (about 10 s).
  Answer a = Ask(gss.url(), "m=gconfig", 3);
  EXPECT_EQ(a.status, 200);
  // The server closes a connection that sends nothing within its timeout.
  pollfd p{idle.front(), POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, 5000), 1);
  char c;
  EXPECT_EQ(recv(idle.front(), &c, 1, 0), 0);
  for (int s : idle) close(s);
}

}  // namespace
