/*
 * Covers the saved game record and the config tables behind it. GetFromLocal reads the text under
 * "SaveKey", fills or repairs what is missing, out of range or unreadable, and stores the result
 * at once. The tests put a text there with Store, load it, then look at both the record in memory
 * and the stored text, which can differ because flag setters change memory only. Default unlock
 * flags come from the tables, so the fixtures use small tables of their own. The last tests cover
 * reading the tables and the order in which Common asks for them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CityFixture.h"
#include "city_foundation/data/ConfigRecords.h"
#include "city_foundation/data/SaveData.h"
#include "foundation/SaveData.h"

namespace {

using maw::test::CityTest;
using maw::test::FixturePath;
using namespace City;

// Small tables: three skins (False,false,TRUE), three levels (True,False,False), ten size levels.
class CitySave : public CityTest {
 protected:
  // A folder of its own keeps the expected flag texts independent of the game's real tables.
  CitySave() : CityTest(FixturePath("city/fixtures/tables")) {}
  GameDataMgr& data() { return GameDataMgr::Inst(); }
};

TEST_F(CitySave, AFirstStartStoresTheDefaultsAtOnceWithTheFifteenKeysInOrder) {
  data().GetFromLocal();
  // Compared as text, not as parsed JSON, so the order of keys and the spelling of values count.
  // The table's "TRUE" for the third skin is stored as "True".
  EXPECT_EQ(Stored("SaveKey"),
            "{\"coin\":0,\"diamond\":0,\"SizeLevel\":0,\"PowerLevel\":0,\"GameOverScore\":0,\"BigBoxValue\":0,"
            "\"levelIndex\":0,\"skinIndex\":0,\"signInIndex\":-1,\"levelIsUnLockArr\":\"True,False,False\","
            "\"skinLockArr\":\"True,False,True\",\"musicIsOpen\":true,\"soundIsOpen\":true,\"shakeIsOpen\":true,"
            "\"preSignInDay\":\"2022/03/29 15:57:12\"}");
}

TEST_F(CitySave, AStoredRecordLoadsWithMissingKeysAtZeroAndIsStoredAgain) {
  Store("SaveKey", R"({"coin":42,"GameOverScore":12.5,"skinLockArr":"True,True,False","levelIsUnLockArr":"True,True,True","future":1})");
  data().GetFromLocal();
  const SaveData& r = data().SaveData;
  EXPECT_EQ(r.coin, 42);
  EXPECT_FLOAT_EQ(r.GameOverScore, 12.5f);
  // A key missing from a stored record gives zero, not the first-start default of -1; defaults are
  // for a record that does not exist or cannot be read.
  EXPECT_EQ(r.signInIndex, 0);
  EXPECT_FALSE(r.shakeIsOpen) << "an older text without the key";
  EXPECT_EQ(r.preSignInDay, "");
  auto stored = nlohmann::json::parse(Stored("SaveKey"));
  EXPECT_EQ(stored.size(), 15u);
  EXPECT_EQ(stored["GameOverScore"], 12.5);
  // Keys the record does not know are dropped when it is stored again.
  EXPECT_FALSE(stored.contains("future"));
}

// Match rewards and sign-in prizes add to these: a stored count near INT_MAX would overflow on the next one.
TEST_F(CitySave, CountsNoPlayReachesAreBroughtIntoRangeWithAWarning) {
  Store("SaveKey", R"({"coin":2147483647,"diamond":-3,"levelIsUnLockArr":"True,False,False"})");
  data().GetFromLocal();
  // Too large a count is lowered to the limit and a negative one raised to zero; neither throws
  // the rest of the record away.
  EXPECT_EQ(data().SaveData.coin, classic::kMaxSavedCount);
  EXPECT_EQ(data().SaveData.diamond, 0);
  EXPECT_TRUE(w->logs().Contains("\"coin\" 2147483647 is out of range"));
  EXPECT_TRUE(w->logs().Contains("\"diamond\" -3 is out of range"));
  // Adds 1600 in memory. The limit is applied on loading, not on each addition, so the sum may
  // pass it without overflowing.
  data().SaveData.coin += 8 * 200;  // a first place's reward, with room to spare
  EXPECT_GT(data().SaveData.coin, classic::kMaxSavedCount);
}

TEST_F(CitySave, FlagListsReadByIndexAndShortOnesAreExtendedFromTheTable) {
  Store("SaveKey", R"({"skinLockArr":"True","levelIsUnLockArr":""})");
  data().GetFromLocal();
  // One stored flag for three skins: index 0 keeps "True", and rows 1 and 2 add the table's False
  // and TRUE.
  EXPECT_EQ(data().SaveData.skinLockArr, "True,False,True") << "the missing rows take the table's flags";
  EXPECT_EQ(data().SaveData.levelIsUnLockArr, "True,False,False") << "an empty list gets the defaults";
  EXPECT_TRUE(data().GetClassicIsUnLockByIndex(2));
  EXPECT_FALSE(data().GetClassicIsUnLockByIndex(1));
  data().SetSkinIsUnLockArrByIndex(1, true);
  data().SetLevIsUnLockArrByIndex(2, true);
  EXPECT_EQ(data().SaveData.skinLockArr, "True,True,True");
  EXPECT_EQ(data().SaveData.levelIsUnLockArr, "True,False,True");
  // The stored text is still the one GetFromLocal wrote; the two setters above changed only the
  // record in memory.
  EXPECT_EQ(nlohmann::json::parse(Stored("SaveKey"))["skinLockArr"], "True,False,True") << "a flag change alone does not save";
  // Reading past the end answers locked, and writing at a negative index changes nothing, so
  // neither needs a range check by the caller.
  EXPECT_FALSE(data().GetLevIsUnLockByIndex(7));
  data().SetLevIsUnLockArrByIndex(-1, true);
  EXPECT_EQ(data().SaveData.levelIsUnLockArr, "True,False,True");

  Store("SaveKey", R"({"skinLockArr":"True,False,True,True,False"})");
  data().GetFromLocal();
  EXPECT_EQ(data().SaveData.skinLockArr, "True,False,True,True,False") << "a longer list stays as it is";
}

TEST_F(CitySave, FlagTextConversions) {
  EXPECT_EQ(GameDataMgr::StrToBoolArr("True,false,TRUE"), (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(GameDataMgr::StrToBoolArr("").empty());
  EXPECT_EQ(GameDataMgr::BoolArrToStr({true, false, false}), "True,False,False");
  // An unknown word counts as false but keeps its place, so the flags after it stay at their own
  // index.
  EXPECT_EQ(GameDataMgr::StrToBoolArr("True,maybe"), (std::vector<bool>{true, false}));
  EXPECT_TRUE(w->logs().Contains("\"maybe\" is neither True nor False"));
}

TEST_F(CitySave, AnUnreadableTextIsKeptAsideAndTheGameStartsFresh) {
  // The first text does not parse; the second is valid JSON but no object. Both must end the same
  // way.
  for (const char* bad : {"{not json", "[1,2]"}) {
    SCOPED_TRACE(bad);
    Store("SaveKey", bad);
    data().GetFromLocal();
    // The old text is kept under a second key, since loading overwrites "SaveKey" with the
    // defaults.
    EXPECT_EQ(Stored("SaveKey.unreadable"), bad);
    EXPECT_EQ(data().SaveData.signInIndex, -1) << "defaults";
    EXPECT_EQ(nlohmann::json::parse(Stored("SaveKey"))["preSignInDay"], "2022/03/29 15:57:12");
    EXPECT_TRUE(w->logs().Contains("cannot be read"));
  }
}

TEST_F(CitySave, SignInIsDueOnAnotherEarlierDayOnly) {
  data().GetFromLocal();
  struct Case {
    const char* stored;
    const char* now;
    bool due;
  } cases[] = {
      {"2022/03/29 15:57:12", "2024/01/01 08:00:00", true},   // the default, any later day
      {"2024/05/10 08:00:00", "2024/05/10 23:59:59", false},  // the same calendar day
      {"2024/05/10 23:59:59", "2024/05/11 00:00:00", true},   // midnight
      {"2024/05/12 09:00:00", "2024/05/10 09:00:00", false},  // a claim in the future (clock set back)
      {"", "2024/05/10 09:00:00", true},                      // never claimed
      {"yesterday-ish", "2024/05/10 09:00:00", true},         // not a date
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    data().SaveData.preSignInDay = c.stored;
    // The test sets the clock, so the result does not depend on the day it runs. ParseDateTime
    // gives an optional, which is dereferenced directly because the literals are valid dates.
    platform::SetLocalClockStart(*platform::ParseDateTime(c.now));
    // The rule goes by calendar day, not by 24 hours: one second across midnight is enough, while
    // almost sixteen hours within a day are not.
    EXPECT_EQ(data().GetIsCanSignIn(), c.due);
  }
  platform::SetLocalClockStart(*platform::ParseDateTime("2024/05/10 09:08:07"));
  EXPECT_EQ(GameDataMgr::NowText(), "2024/05/10 09:08:07");
}

TEST_F(CitySave, RecordTextRoundTripsThroughTheJsonForms) {
  SaveData r;
  r.SetDefult();
  r.coin = 7;
  // 0.25 has an exact binary form, so the equality below is not upset by rounding in the text.
  r.GameOverScore = 0.25f;
  EXPECT_EQ(SaveData::BeJson(SaveData::GetJson(r)), r);
  // BeJson itself throws on text that does not parse, while GetFromLocal handles such text without
  // letting an error out.
  EXPECT_THROW(SaveData::BeJson("nope"), nlohmann::json::parse_error);
  // A value of the wrong type leaves its field at zero or false and is logged instead of thrown;
  // the number 1 is not taken as true.
  SaveData typed = SaveData::BeJson(R"({"coin":"many","musicIsOpen":1})");
  EXPECT_EQ(typed.coin, 0);
  EXPECT_FALSE(typed.musicIsOpen);
  EXPECT_TRUE(w->logs().Contains("\"coin\" has a value of another type"));
}

// A record type with a column the loader cannot convert.
struct BadType : public GameConfigDataBase {
  int id = 0;
  float weights = 0;
  // Ties column names to members, which is how the loader fills a record. The list is static, so
  // the returned reference stays good.
  static const std::vector<ConfigField>& Fields() {
    static const std::vector<ConfigField> f = {{"id", &BadType::id}, {"weights", &BadType::weights}};
    return f;
  }
};

TEST_F(CitySave, TablesComeFromTheCityFolderByClassNameInRowOrder) {
  // The class name without its namespace picks the table, so renaming a record type also changes
  // the table it reads.
  auto skins = GameConfigDataBase::GetConfigDatas<Data::ClassicSkinData>();
  ASSERT_EQ(skins.size(), 3u);
  EXPECT_EQ(skins[2]->name, "C");
  EXPECT_TRUE(skins[2]->isUnLock);
  EXPECT_TRUE(GameConfigDataBase::IsCached("ClassicSkinData"));
  EXPECT_EQ(GameConfigDataBase::GetConfigData<Data::Victim>("1")->name, "Crate");
  EXPECT_TRUE(w->logs().Contains("test  (1)2"));
  // An id without a row throws instead of giving null, so the result for "1" above can be used
  // directly.
  EXPECT_THROW(GameConfigDataBase::GetConfigData<Data::Victim>("9"), ConfigError);
  EXPECT_THROW(GameConfigDataBase::GetConfigDatas<BadType>(), ConfigError);
  EXPECT_TRUE(w->logs().Contains("error data type"));
  EXPECT_FALSE(classic::GameConfigDataBase::IsCached("ClassicSkinData")) << "apart from the classic tables";
  // Sizes count from 0, so ten rows give 9 as the largest.
  EXPECT_EQ(Common::Inst().maxBodySize, 9) << "ten size-level rows";
}

// Uses a table folder without size levels, so that Common fails partway through its reading.
class CityTablesOrder : public CityTest {
 protected:
  CityTablesOrder() : CityTest(FixturePath("city/fixtures/no-size-levels")) {}
};

TEST_F(CityTablesOrder, CommonReadsVictimsThenSizeLevelsThenSkinsThenLevels) {
  EXPECT_THROW(Common::Inst(), ConfigError);
  // What is cached after the exception shows how far the reading got: victims were done, skins not
  // yet begun.
  EXPECT_TRUE(GameConfigDataBase::IsCached("Victim"));
  EXPECT_FALSE(GameConfigDataBase::IsCached("ClassicSkinData")) << "read after the missing size levels";
}

}  // namespace
