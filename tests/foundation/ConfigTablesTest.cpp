/*
 * Loads config tables from CSV fixtures into typed records and checks the values, the cache and
 * the error messages. A record type lists its columns in Fields(), and the loader uses that list
 * to convert each cell into the matching member. GetConfigDatas returns the records of a table and
 * keeps them in a process-wide cache under the table's name, which is why the fixture resets that
 * cache around every test. A load that fails raises an error and must leave the table uncached.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "foundation/ConfigRecords.h"
#include "foundation/CsvReaderByString.h"
#include "support/TestWorld.h"

namespace {

using namespace classic;

// A record with every convertible field type.
class Wide : public GameConfigDataBase {
 public:
  int id = 0;
  int64_t big = 0;
  std::vector<int> list;
  bool flag = false;
  // Pairs each column name with a pointer to the member it fills; the member's type decides how
  // the cell is converted. The list is built at the first call and shared by later ones, so the
  // returned reference stays valid.
  static const std::vector<ConfigField>& Fields() {
    static const std::vector<ConfigField> f{{"id", &Wide::id}, {"big", &Wide::big}, {"list", &Wide::list},
                                            {"flag", &Wide::flag}};
    return f;
  }
};

// A field type the loader has no conversion for.
class FloatField : public GameConfigDataBase {
 public:
  int id = 0;
  float ratio = 0;
  static const std::vector<ConfigField>& Fields() {
    static const std::vector<ConfigField> f{{"id", &FloatField::id}, {"ratio", &FloatField::ratio}};
    return f;
  }
};

// No "key" or "id": its records never reach the table.
class NoKey : public GameConfigDataBase {
 public:
  int score = 0;
  static const std::vector<ConfigField>& Fields() {
    static const std::vector<ConfigField> f{{"score", &NoKey::score}};
    return f;
  }
};

// The world is a member, so it is built before SetUp runs and the fixture root set there is the
// one in force during the test. The cache is emptied on both sides because it outlives the fixture
// object and would answer with another test's records.
class ConfigTables : public ::testing::Test {
 protected:
  void SetUp() override {
    GameConfigDataBase::ResetCacheForTests();
    engine::Resources::SetRoot(maw::test::FixturePath("foundation/fixtures/Resources"));
  }
  void TearDown() override { GameConfigDataBase::ResetCacheForTests(); }

  // The message of the error a load raises, and checks the table stayed out of the cache.
  template <class T>
  std::string LoadError(const std::string& table) {
    // This text stays if the load succeeds, so a missing error shows up as a readable mismatch. An
    // exception that is not a std::runtime_error is not caught and fails the test.
    std::string message = "(no error)";
    try {
      GameConfigDataBase::GetConfigDatas<T>(table);
    } catch (const std::runtime_error& e) {
      message = e.what();
    }
    EXPECT_FALSE(GameConfigDataBase::IsCached(table)) << table;
    return message;
  }

  maw::test::TestWorld world;
};

TEST_F(ConfigTables, RecordsComeInFileOrderWithTheirFields) {
  auto skins = GameConfigDataBase::GetConfigDatas<HoleSkin>();
  ASSERT_EQ(skins.size(), 3u);
  EXPECT_EQ(skins[0]->id, 1);
  EXPECT_EQ(skins[0]->name, "Hole_1");
  EXPECT_TRUE(skins[0]->is_unlock) << "booleans in any letter case";
  EXPECT_FALSE(skins[1]->is_unlock);
  EXPECT_EQ(skins[2]->unlock_type, 1);
  EXPECT_EQ(skins[2]->unlock_price, 200);
  EXPECT_EQ(skins[0]->getFilePath(), "HoleSkin");

  auto obstacles = GameConfigDataBase::GetConfigDatas<Obstacles>();
  ASSERT_EQ(obstacles.size(), 3u);
  EXPECT_EQ(obstacles[0]->id, 5) << "file order, not key order";
  EXPECT_EQ(obstacles[1]->name, "ShouLei");
  EXPECT_EQ(obstacles[2]->experience, 30);

  auto props = GameConfigDataBase::GetConfigDatas<PropLevel>();
  ASSERT_EQ(props.size(), 2u);
  EXPECT_EQ(props[1]->introduce, "Size +1");
}

TEST_F(ConfigTables, QuotedTextCellsKeepCommasQuotesAndLineBreaks) {
  auto texts = GameConfigDataBase::GetConfigDatas<LanguageConfig>();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0]->ChineseSimplified, "开始");
  EXPECT_EQ(texts[0]->Unspecified, "");
  EXPECT_EQ(texts[1]->ChineseTraditional, "你好,世界");
  EXPECT_EQ(texts[1]->English, "Hello, \"world\"");
  // The lines of a quoted cell are joined with CR LF, the same rule the CSV reader's own tests
  // check.
  EXPECT_EQ(texts[2]->ChineseSimplified, "第一行\r\n第二行");
  EXPECT_EQ(GameConfigDataBase::GetConfigData<LanguageConfig>("tip")->key, "tip");
}

TEST_F(ConfigTables, RecordsAreSharedAndTheTableIsReadOnce) {
  auto a = GameConfigDataBase::GetConfigDatas<HoleLevel>();
  auto b = GameConfigDataBase::GetConfigDatas<HoleLevel>();
  ASSERT_EQ(a.size(), 3u);
  // The elements are compared as handles, not field by field, so equality means both lists point
  // at one record.
  EXPECT_EQ(a[1], b[1]) << "new lists, same records";
  EXPECT_TRUE(GameConfigDataBase::IsCached("HoleLevel"));
  // A different root afterwards changes nothing: the cache answers.
  engine::Resources::SetRoot(world.dataDir());
  EXPECT_EQ(GameConfigDataBase::GetConfigDatas<HoleLevel>()[2]->score, 400);
}

TEST_F(ConfigTables, GetConfigDataByKeyLogsAndRejectsAbsentKeys) {
  auto level = GameConfigDataBase::GetConfigData<HoleLevel>("2");
  EXPECT_EQ(level->score, 150);
  // The line with the key is logged before the lookup is decided: it also appears below for key 7,
  // which is not in the table.
  EXPECT_TRUE(world.logs().Contains("test  (2)3"));
  try {
    // The call is wrapped by hand because the message is checked too, not just the type of the
    // error. FAIL is reached only if nothing was thrown.
    GameConfigDataBase::GetConfigData<HoleLevel>("7");
    FAIL() << "no error";
  } catch (const ConfigError& e) {
    EXPECT_STREQ(e.what(), "no this config");
  }
  EXPECT_TRUE(world.logs().Contains("test  (7)3"));
}

TEST_F(ConfigTables, HeaderAndNoteRowsOnlyGiveAnEmptyList) {
  EXPECT_TRUE(GameConfigDataBase::GetConfigDatas<Levels>().empty());
  // A table without records is a successful load, so it is cached, unlike the failed loads further
  // down.
  EXPECT_TRUE(GameConfigDataBase::IsCached("Levels"));
}

TEST_F(ConfigTables, AnyTableNameCanBeReadAsARecordType) {
  auto rows = GameConfigDataBase::GetConfigDatas<Wide>("Wide");
  ASSERT_EQ(rows.size(), 2u);
  // Nine billion does not fit in 32 bits, so this value survives only if the cell is converted as
  // a 64-bit number all the way.
  EXPECT_EQ(rows[0]->big, 9000000000LL);
  EXPECT_EQ(rows[0]->list, (std::vector<int>{1, 2, -3}));
  EXPECT_TRUE(rows[0]->flag);
  EXPECT_EQ(rows[1]->big, -5);
  EXPECT_EQ(rows[1]->list, std::vector<int>{7}) << "white space around a number is allowed";
  EXPECT_FALSE(rows[1]->flag);
}

TEST_F(ConfigTables, RecordsWithoutKeyFieldAreDropped) {
  // Dropping the records is not an error: the load succeeds and returns an empty list.
  EXPECT_TRUE(GameConfigDataBase::GetConfigDatas<NoKey>("NoKey").empty());
}

TEST_F(ConfigTables, EachFailureStopsTheLoadAndCachesNothing) {
  EXPECT_EQ(LoadError<HoleLevel>("Missing"), "config table \"Excels/Missing\" not found");
  EXPECT_EQ(LoadError<HoleLevel>("BadCsv"), "CSV文件的格式有错误");
  EXPECT_EQ(LoadError<HoleLevel>("UnknownColumn"),
            "Excels/UnknownColumn: column \"scor\" is not a field of HoleLevel");
  EXPECT_EQ(LoadError<HoleLevel>("BadInt"), "Excels/BadInt row 4, column \"score\": \"1.5\" is not an integer");
  EXPECT_EQ(LoadError<HoleLevel>("EmptyInt"), "Excels/EmptyInt row 4, column \"score\": \"\" is not an integer");
  // 2147483648 is one more than the largest 32-bit int. It is refused with the same message as
  // text that is no number, rather than wrapped to a negative score.
  EXPECT_EQ(LoadError<HoleLevel>("Overflow"),
            "Excels/Overflow row 3, column \"score\": \"2147483648\" is not an integer");
  EXPECT_EQ(LoadError<HoleLevel>("DuplicateKey"), "Excels/DuplicateKey row 5: duplicate key \"1\"");
  EXPECT_EQ(LoadError<HoleSkin>("BadBool"),
            "Excels/BadBool row 3, column \"is_unlock\": \"yes\" is not True or False");
  // The log is emptied first so that the line found below can only come from the FloatField load.
  world.logs().Clear();
  EXPECT_EQ(LoadError<FloatField>("FloatField"), "Excels/FloatField row 3, column \"ratio\": error data type");
  EXPECT_TRUE(world.logs().Contains("error data type"));
}

TEST_F(ConfigTables, ATableReadAsOneTypeIsNotHandedOutAsAnother) {
  // This load puts the table in the cache as HoleLevel records. The cache goes by table name, so
  // the request below meets those records and has to notice that the type differs.
  GameConfigDataBase::GetConfigDatas<HoleLevel>();
  EXPECT_THROW(GameConfigDataBase::GetConfigDatas<Levels>("HoleLevel"), ConfigError);
}

TEST_F(ConfigTables, ReadConfigDataUsesTheRecordsOwnTableName) {
  GameConfigDataBase::ReadConfigData<PropLevel>();
  EXPECT_TRUE(GameConfigDataBase::IsCached("PropLevel"));
  // Wide does not name a table of its own; it can be loaded only by passing a name, as the test of
  // free table names does.
  EXPECT_THROW(GameConfigDataBase::ReadConfigData<Wide>(), ConfigError) << "the base's table name is empty";
}

}  // namespace
