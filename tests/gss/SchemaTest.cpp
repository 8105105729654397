// The database behind maw-gss: the --db forms and the password kept out of messages, the schema's versions
// applied once by processes starting together, an older server's file taken over, a newer schema refused.
#include <set>
#include <thread>

#include "DbUrl.h"
#include "GssFixture.h"
#include "support/MawRun.h"

namespace {

using maw::test::Ask;
using maw::test::Backend;
using maw::test::GssProcess;
using maw::test::GssRows;
using maw::test::TempPostgres;

TEST(DbUrl, EveryFormAndThePasswordMaskedInWhatIsShown) {
  struct Case {
    const char* text;
    gss::DbTarget::Kind kind;
    const char* location;
    const char* shown;
  } cases[] = {
      {"data/gss.db", gss::DbTarget::Kind::Sqlite, "data/gss.db", "data/gss.db"},
      {"sqlite:/tmp/a b.db", gss::DbTarget::Kind::Sqlite, "/tmp/a b.db", "/tmp/a b.db"},
      {"postgresql://maw:s%40c@db.local:5433/gss", gss::DbTarget::Kind::Postgres,
       "postgresql://maw:s%40c@db.local:5433/gss", "postgresql://maw:***@db.local:5433/gss"},
      {"postgres://maw@h/gss?sslmode=require&password=top", gss::DbTarget::Kind::Postgres,
       "postgres://maw@h/gss?sslmode=require&password=top", "postgres://maw@h/gss?sslmode=require&password=***"},
      {"postgresql:///gss", gss::DbTarget::Kind::Postgres, "postgresql:///gss", "postgresql:///gss"},
  };
  for (const Case& c : cases) {
    gss::DbTarget t;
    std::string error;
    ASSERT_TRUE(gss::ParseDbUrl(c.text, t, error)) << c.text;
    EXPECT_EQ(t.kind, c.kind) << c.text;
    EXPECT_EQ(t.location, c.location) << c.text;
    EXPECT_EQ(t.shown, c.shown) << c.text;
  }
  gss::DbTarget t;
  std::string error;
  EXPECT_FALSE(gss::ParseDbUrl("sqlite:", t, error));
  ASSERT_TRUE(gss::ParseDbUrl("postgresql://maw:s%40c@h/gss", t, error));
  // Both spellings of the password: as written in the URL and decoded (as a library may echo it).
  EXPECT_EQ(gss::Redact(t, "token \"s%40c\" or s@c"), "token \"***\" or ***");
}

class Schema : public maw::test::GssBackendTest {};
INSTANTIATE_TEST_SUITE_P(Backends, Schema, ::testing::Values(Backend::Sqlite, Backend::Postgres), maw::test::BackendName);

TEST_P(Schema, ProcessesStartingTogetherApplyEachVersionOnceAndShareOneUidSequence) {
  auto db = NewDb();
  std::vector<std::unique_ptr<GssProcess>> servers(4);
  std::vector<std::thread> starts;
  for (auto& s : servers) starts.emplace_back([&] { s = Start(db); });
  for (auto& t : starts) t.join();
  EXPECT_EQ(servers[0]->Rows("SELECT version FROM schema_version ORDER BY version"), (GssRows{{"1"}, {"2"}, {"3"}}));
  std::set<int64_t> uids;
  for (int round = 0; round < 3; ++round)
    for (auto& s : servers) uids.insert(nlohmann::json::parse(Ask(s->url(), "m=login&uid=0").body)["uid"].get<int64_t>());
  EXPECT_EQ(uids, (std::set<int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST(SchemaSqlite, AFileOfTheFirstServerIsTakenOverWithItsUsersAndReports) {
  maw::test::TempDir dir;
  std::string file = dir.File("old.db");
  maw::test::SqliteExec(
      file,
      "CREATE TABLE requests(id INTEGER PRIMARY KEY AUTOINCREMENT, m TEXT, query TEXT);"
      "CREATE TABLE users(uid INTEGER PRIMARY KEY, device_data TEXT, app_id TEXT);"
      "CREATE TABLE levels(id INTEGER PRIMARY KEY AUTOINCREMENT, uid INTEGER, level_id TEXT, status TEXT, app_id TEXT);"
      "CREATE TABLE events(id INTEGER PRIMARY KEY AUTOINCREMENT, uid INTEGER, event TEXT, app_id TEXT);"
      "INSERT INTO users VALUES(40, 'd', 'a'); INSERT INTO levels(uid, level_id, status) VALUES(40, '3', 'start');");
  GssProcess gss({}, file);
  EXPECT_EQ(Ask(gss.url(), "m=login&uid=0").body, "{\"uid\":41}");
  EXPECT_EQ(gss.Rows("SELECT uid, level_id, status FROM levels"), (GssRows{{"40", "3", "start"}}));
  EXPECT_EQ(gss.Rows("SELECT MAX(version) FROM schema_version"), (GssRows{{"3"}}));
}

TEST(SchemaSqlite, ANewerSchemaThanTheServerKnowsIsRefused) {
  maw::test::TempDir dir;
  std::string file = dir.File("new.db");
  maw::test::SqliteExec(file,
                        "CREATE TABLE schema_version(version INTEGER PRIMARY KEY, name TEXT NOT NULL, applied_at TEXT);"
                        "INSERT INTO schema_version VALUES(99, 'later', '');");
  auto r = maw::test::RunCommand(std::string(MAW_BINARY_DIR) + "/maw-gss --port 0 --db " + file + " 2>&1");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.output.find("the database's schema is version 99, newer than this maw-gss knows (3)"), std::string::npos)
      << r.output;
}

TEST(SchemaPostgres, ThePasswordReachesNoLineTheServerWrites) {
  MAW_NEEDS_POSTGRES();
  TempPostgres& pg = TempPostgres::Shared();
  std::string url = pg.NewDatabase();
  std::string encoded = url.substr(url.find(':', 14) + 1, url.find('@') - url.find(':', 14) - 1);
  {
    GssProcess gss({}, url);
    Ask(gss.url(), "m=login&uid=0");
    std::string log = gss.Log();
    EXPECT_NE(log.find("postgresql://maw:***@"), std::string::npos) << log;
    EXPECT_EQ(log.find(encoded), std::string::npos) << log;
    // Nor does it stay readable in the process's arguments (ps).
    std::string args = maw::test::ReadFile("/proc/" + std::to_string(gss.pid()) + "/cmdline");
    ASSERT_NE(args.find("@127.0.0.1:"), std::string::npos) << args;
    EXPECT_EQ(args.find(encoded), std::string::npos) << args;
  }
  // Failures: a database that is not there, and a URL that libpq cannot read (it echoes the broken part).
  std::string bin = std::string(MAW_BINARY_DIR) + "/maw-gss --port 0 --db '";
  for (std::string bad : {url.substr(0, url.rfind('/')) + "/nosuchdb", url.substr(0, url.find('@')) + "%zz" + url.substr(url.find('@'))}) {
    auto r = maw::test::RunCommand(bin + bad + "' 2>&1");
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("cannot connect to postgresql://maw:***@"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find(encoded), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find(pg.password()), std::string::npos) << r.output;
  }
}

}  // namespace
