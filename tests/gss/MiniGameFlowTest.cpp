// The mini-game variant (the real maw command, sandbox scene) against maw-gss on each database: the same
// requests, answers and rows on PostgreSQL as on SQLite.
#include <algorithm>

#include "GssFixture.h"
#include "support/MawRun.h"

namespace {

using maw::test::Backend;
using maw::test::GssRows;

struct Flow {
  std::vector<std::string> queries;
  GssRows users, levels, events;
  nlohmann::json uid;
  std::string err;
};

// First run: login, configuration, then a won level 3 and an event (keys of the sandbox).
Flow PlayOn(const maw::test::GssDb& db) {
  auto gss = maw::test::Databases::Start(db);
  maw::test::TempDir dir;
  auto r = maw::test::RunMaw(dir, "--scene NimbSandbox --data-dir " + dir.File("data") + " --platform wechat --gss " +
                                      gss->url() + " --seconds 4",
                             "2.6 key 3\n2.7 key w\n2.8 key e\n");
  Flow f;
  f.err = r.err;
  f.queries = gss->Queries();
  if (f.queries.size() > 2) std::sort(f.queries.begin() + 2, f.queries.end());  // the two reports may cross
  f.users = gss->Rows("SELECT uid, app_id FROM users");
  f.levels = gss->Rows("SELECT uid, level_id, status, app_id FROM levels");
  f.events = gss->Rows("SELECT uid, event, app_id FROM events");
  f.uid = r.tree["ads"]["st_key_uid"];
  return f;
}

TEST(MiniGame, TheFlowOnPostgresIsTheFlowOnSqlite) {
  MAW_NEEDS_POSTGRES();
  maw::test::Databases dbs;
  Flow sqlite = PlayOn(dbs.New(Backend::Sqlite));
  const std::string suffix = "&zoz=true&app_id=wxmaw2026demo&channel=wechat&device_uid=0&uid=";
  ASSERT_EQ(sqlite.queries.size(), 4u) << sqlite.err;
  EXPECT_EQ(sqlite.queries[0].rfind("m=login&device_data=", 0), 0u);
  EXPECT_EQ(sqlite.queries[1], "m=gconfig" + suffix + "1&game_version=1.0.4");
  EXPECT_EQ(sqlite.queries[2], "m=revent&event=sandbox+event%2F1" + suffix + "1&game_version=1.0.4");
  EXPECT_EQ(sqlite.queries[3], "m=rlevel&level_id=3&status=complete" + suffix + "1&game_version=1.0.4");
  EXPECT_EQ(sqlite.uid, 1);  // the login's answer {"uid":1}, kept by the game
  EXPECT_EQ(sqlite.users, (GssRows{{"1", "wxmaw2026demo"}}));
  EXPECT_EQ(sqlite.levels, (GssRows{{"1", "3", "complete", "wxmaw2026demo"}}));
  EXPECT_EQ(sqlite.events, (GssRows{{"1", "sandbox event/1", "wxmaw2026demo"}}));

  Flow pg = PlayOn(dbs.New(Backend::Postgres));
  EXPECT_EQ(pg.queries, sqlite.queries) << pg.err;
  EXPECT_EQ(pg.uid, sqlite.uid);
  EXPECT_EQ(pg.users, sqlite.users);
  EXPECT_EQ(pg.levels, sqlite.levels);
  EXPECT_EQ(pg.events, sqlite.events);
}

}  // namespace
