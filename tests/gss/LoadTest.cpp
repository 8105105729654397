// Four maw-gss processes on one PostgreSQL under maw-gssload: every acknowledged report stored once, also when
// one process is stopped or killed in the middle of the load.
#include <regex>
#include <thread>

#include "GssFixture.h"
#include "support/MawRun.h"

namespace {

using maw::test::GssProcess;
using maw::test::TempPostgres;

class Load : public ::testing::Test {
 protected:
  void SetUp() override {
    MAW_NEEDS_POSTGRES();
    db_ = TempPostgres::Shared().NewDatabase();
    // As behind a load balancer: connections kept for many requests.
    for (int i = 0; i < 4; ++i)
      servers_.push_back(std::make_unique<GssProcess>(std::vector<std::string>{"--keep-alive", "100"}, db_));
  }
  std::string Run(int clients, double seconds) {
    std::string urls;
    for (const auto& s : servers_) urls += (urls.empty() ? "" : ",") + s->url();
    auto r = maw::test::RunCommand(std::string(MAW_BINARY_DIR) + "/maw-gssload --url " + urls + " --clients " +
                                   std::to_string(clients) + " --seconds " + std::to_string(seconds) + " --db '" + db_ +
                                   "' 2>&1");
    return r.output;
  }
  // The value of "name=N" in the load generator's output (-1 when it is not there).
  static long Figure(const std::string& out, const std::string& name) {
    std::smatch m;
    return std::regex_search(out, m, std::regex("\\b" + name + "=([0-9]+)")) ? std::stol(m[1]) : -1;
  }

  std::string db_;
  std::vector<std::unique_ptr<GssProcess>> servers_;
};

TEST_F(Load, FourProcessesOnOneDatabaseLoseNothingAndDuplicateNothing) {
  std::string out = Run(32, 1.5);
  EXPECT_GT(Figure(out, "requests"), 100) << out;
  EXPECT_EQ(Figure(out, "errors"), 0) << out;
  EXPECT_GT(Figure(out, "stored"), 100) << out;
  EXPECT_EQ(Figure(out, "lost"), 0) << out;
  EXPECT_EQ(Figure(out, "duplicated"), 0) << out;
  // The four handed out one sequence of uids, each once.
  auto counts = TempPostgres::Rows(db_, "SELECT COUNT(*), COUNT(DISTINCT uid) FROM users");
  EXPECT_EQ(counts[0][0], counts[0][1]);
}

TEST_F(Load, AProcessStoppedMidLoadLosesNothingAcknowledged) {
  // SIGTERM: it answers what it has read and stores its queue; SIGKILL: what it had not answered may be gone, but
  // nothing it answered.
  for (int sig : {SIGTERM, SIGKILL}) {
    std::string out;
    std::thread load([&] { out = Run(32, 2); });
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    size_t victim = sig == SIGTERM ? 1 : 2;
    int status = servers_[victim]->Stop(sig);
    load.join();
    if (sig == SIGTERM) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    EXPECT_GT(Figure(out, "stored"), 100) << out;
    // Its players went on with the other processes.
    EXPECT_EQ(Figure(out, "lost"), 0) << sig << ": " << out;
    EXPECT_EQ(Figure(out, "duplicated"), 0) << sig << ": " << out;
  }
}

}  // namespace
