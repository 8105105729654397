/*
 * Checks the saved game record from its JSON text up to the manager that plays from it. SaveData
 * turns a record into text with a fixed field order and number format, and reads text back field
 * by field. GameLocalMgr loads that record from PlayerPrefs, holds it in memory while properties
 * change, and writes it on SaveToLocal. The fixture imitates a restart by reopening the store and
 * renewing the manager, so what was not saved is lost. The remaining tests cover damaged or
 * out-of-range records and the date rules behind the daily city tip.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/GameLocalMgr.h"
#include "foundation/SaveData.h"
#include "platform/PlayerPrefs.h"
#include "platform/PreferencesStore.h"
#include "support/TestWorld.h"

namespace {

using namespace classic;

// The whole text is compared, so field order, spacing and the null for an unset string all count.
// Several tests also use it as a complete record in which they change a single field.
const std::string kDefaultJson =
    "{\"DateVersions\":1,\"IsNewPlayer\":true,\"Coin\":0,\"Diamond\":0,\"TimerLevel\":0,\"SizeLevel\":0,"
    "\"PowerLevel\":0,\"GameOverScore\":0,\"BigBoxValue\":0,\"OutLevel\":0,\"CurLevel\":0,\"holeIndex\":0,"
    "\"holeLockArr\":null,\"isMusic\":true,\"isSound\":true,\"isShake\":true,"
    "\"TurntableDay\":\"03/29/2022 15:57:12\",\"NoVideoNum\":0,\"OutTurntableNum\":0,\"CurBoss\":0,"
    "\"CurLevelModel\":0,\"PreLevelModel\":0,\"cityTipIndex\":0,\"gameOverCount\":0,"
    "\"preFinishTipDay\":\"2022/03/29 15:57:12\",\"isClickTip\":false}";

// A record that is merely constructed has zeros, false flags and unset strings; the starting
// values, such as music on, come from SetDefult.
SaveData Defaults() {
  SaveData d;
  d.SetDefult();
  return d;
}

TEST(SaveDataJson, DefaultRecordIsWrittenExactly) { EXPECT_EQ(SaveData::GetJson(Defaults()), kDefaultJson); }

TEST(SaveDataJson, EveryFieldInDeclarationOrder) {
  SaveData d;
  int n = 1;
  // Every int field gets a different number from 1 to 17, so two fields swapped in the writer
  // would show. Coin's 2 is replaced below by -7 to cover a negative value.
  for (int* f : {&d.DateVersions, &d.Coin, &d.Diamond, &d.TimerLevel, &d.SizeLevel, &d.PowerLevel, &d.BigBoxValue,
                 &d.OutLevel, &d.CurLevel, &d.holeIndex, &d.NoVideoNum, &d.OutTurntableNum, &d.CurBoss,
                 &d.CurLevelModel, &d.PreLevelModel, &d.cityTipIndex, &d.gameOverCount})
    *f = n++;
  d.Coin = -7;
  d.IsNewPlayer = true;
  d.isSound = true;
  d.isClickTip = true;
  d.GameOverScore = 12.5f;
  d.holeLockArr = "True,False";
  // A quote and a backslash must be escaped in the output, while the Chinese text below is written
  // as it is.
  d.TurntableDay = "say \"hi\"\\";
  d.preFinishTipDay = "你好";
  EXPECT_EQ(SaveData::GetJson(d),
            "{\"DateVersions\":1,\"IsNewPlayer\":true,\"Coin\":-7,\"Diamond\":3,\"TimerLevel\":4,\"SizeLevel\":5,"
            "\"PowerLevel\":6,\"GameOverScore\":12.5,\"BigBoxValue\":7,\"OutLevel\":8,\"CurLevel\":9,"
            "\"holeIndex\":10,\"holeLockArr\":\"True,False\",\"isMusic\":false,\"isSound\":true,\"isShake\":false,"
            "\"TurntableDay\":\"say \\\"hi\\\"\\\\\",\"NoVideoNum\":11,\"OutTurntableNum\":12,\"CurBoss\":13,"
            "\"CurLevelModel\":14,\"PreLevelModel\":15,\"cityTipIndex\":16,\"gameOverCount\":17,"
            "\"preFinishTipDay\":\"你好\",\"isClickTip\":true}");
  // Reading the text back must give an equal record, which also covers the unescaping of the
  // quoted string.
  EXPECT_EQ(SaveData::BeJson(SaveData::GetJson(d)), d);
}

TEST(SaveDataJson, FloatIsGeneralFormatWithSevenDigits) {
  struct Case {
    float value;
    const char* text;
  };
  // Seven significant digits are kept, so 1234567.8 becomes 1234568. Plain notation is used up to
  // 9999999 and down to 0.0001; 1e7 and 1e-5 switch to an exponent with a sign and at least two
  // digits. NaN and infinity have no form in JSON and are written as 0.
  const Case cases[] = {
      {0.0f, "0"},          {-0.0f, "0"},           {12.5f, "12.5"},          {-3.25f, "-3.25"},
      {100.0f, "100"},      {0.1f, "0.1"},          {123.456f, "123.456"},    {1234567.8f, "1234568"},
      {9999999.0f, "9999999"}, {1000000.0f, "1000000"}, {1e7f, "1E+07"},     {12345678.0f, "1.234568E+07"},
      {1e8f, "1E+08"}, {0.0001f, "0.0001"},  {0.00012345f, "0.00012345"}, {1e-5f, "1E-05"},
      {1.5e-7f, "1.5E-07"}, {3.4028235e38f, "3.402823E+38"}, {0.333333333f, "0.3333333"},
      {std::numeric_limits<float>::quiet_NaN(), "0"}, {std::numeric_limits<float>::infinity(), "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatFloatGeneral(c.value), c.text) << c.value;

  SaveData d = Defaults();
  d.GameOverScore = 1234567.8f;
  // The comma in the searched text makes sure the number ends there and has no further digits.
  EXPECT_NE(SaveData::GetJson(d).find("\"GameOverScore\":1234568,"), std::string::npos);
  d.GameOverScore = 1e-5f;
  std::string json = SaveData::GetJson(d);
  EXPECT_NE(json.find("\"GameOverScore\":1E-05,"), std::string::npos);
  EXPECT_FLOAT_EQ(SaveData::BeJson(json).GameOverScore, 1e-5f) << "the written form reads back";
}

TEST(SaveDataJson, MissingFieldsReadAsZeroNotDefaults) {
  SaveData d = SaveData::BeJson("{\"Coin\":12,\"OutLevel\":3,\"Unknown\":[1,2],\"holeLockArr\":\"True\"}");
  EXPECT_EQ(d.Coin, 12);
  EXPECT_EQ(d.OutLevel, 3);
  EXPECT_EQ(d.holeLockArr, "True");
  EXPECT_FALSE(d.isMusic) << "a record without isMusic reads as music off";
  EXPECT_FALSE(d.IsNewPlayer);
  EXPECT_EQ(d.DateVersions, 0);
  EXPECT_FALSE(d.TurntableDay.has_value());
  EXPECT_FALSE(d.preFinishTipDay.has_value());
  // An empty object is a valid record and equals a constructed one, not one filled by SetDefult.
  EXPECT_EQ(SaveData::BeJson("{}"), SaveData());
}

TEST(SaveDataJson, NullsAndWrongTypesLeaveZero) {
  maw::test::LogCapture logs;
  // Each field is judged alone, and a bad one does not spoil the rest. For the int fields 4.0 is
  // accepted as 4, but 2.5, the text "12" and 99999999999, which is too large for an int, leave 0.
  // A 1 is not taken as true, while the whole number 7 is fine for a float.
  SaveData d = SaveData::BeJson(
      "{\"Coin\":\"12\",\"Diamond\":2.5,\"OutLevel\":4.0,\"isMusic\":1,\"holeLockArr\":null,"
      "\"GameOverScore\":7,\"TurntableDay\":5,\"CurBoss\":99999999999}");
  EXPECT_EQ(d.Coin, 0);
  EXPECT_EQ(d.Diamond, 0);
  EXPECT_EQ(d.OutLevel, 4);
  EXPECT_FALSE(d.isMusic);
  EXPECT_FALSE(d.holeLockArr.has_value());
  EXPECT_FLOAT_EQ(d.GameOverScore, 7.0f);
  EXPECT_FALSE(d.TurntableDay.has_value());
  EXPECT_EQ(d.CurBoss, 0);
  EXPECT_TRUE(logs.Contains("\"Coin\" has a value of another type"));
}

TEST(SaveDataJson, TextThatIsNotARecordRaises) {
  // Text that is not JSON raises the parser's own error; valid JSON that is not an object raises
  // invalid_argument. Callers that catch just one of the two miss the other.
  EXPECT_THROW(SaveData::BeJson("not json{"), nlohmann::json::parse_error);
  EXPECT_THROW(SaveData::BeJson(""), nlohmann::json::parse_error);
  EXPECT_THROW(SaveData::BeJson("[1]"), std::invalid_argument);
  EXPECT_THROW(SaveData::BeJson("null"), std::invalid_argument);
  // The JSON library reports such a number with its own out_of_range exception, which is not a
  // std::invalid_argument, so BeJson has to translate it.
  EXPECT_THROW(SaveData::BeJson("{\"Coin\":1e400}"), std::invalid_argument) << "a number no type holds";
}

class ClassicSave : public ::testing::Test {
 protected:
  void SetUp() override {
    // The world comes first because it supplies the directory the store is opened in. The manager
    // is reset last, so its next use starts from the newly opened store.
    world_ = std::make_unique<maw::test::TestWorld>();
    dir_ = world_->dataDir();
    platform::PlayerPrefs::Open(dir_);
    GameLocalMgr::ResetForTests();
  }
  void TearDown() override {
    GameLocalMgr::ResetForTests();
    // Resetting the world here makes it go before the store closes; left to the fixture's
    // destructor, it would go after TearDown.
    world_.reset();
    platform::PlayerPrefs::Close();
  }

  // A new process: the store read back from its file, the manager made anew.
  void Restart() {
    platform::PlayerPrefs::Close();
    platform::PlayerPrefs::Open(dir_);
    GameLocalMgr::ResetForTests();
  }
  // Reads the store directly, past the manager, so tests can tell what was saved from what is only
  // held in memory.
  static std::string Stored() { return platform::PlayerPrefs::GetString("_SaveKey"); }
  // Tests ask for the manager anew each time and keep no reference, since ResetForTests replaces
  // it.
  static GameLocalMgr& Mgr() { return GameLocalMgr::Instance(); }

  std::unique_ptr<maw::test::TestWorld> world_;
  std::string dir_;
};

TEST_F(ClassicSave, FirstStartStoresTheDefaultsAndSecondStartKeepsThem) {
  EXPECT_FALSE(platform::PlayerPrefs::HasKey("_SaveKey"));
  Mgr().GetFromLocal();
  // Loading from an empty store also writes: the defaults are saved by the first GetFromLocal,
  // without a call to SaveToLocal.
  EXPECT_EQ(Stored(), kDefaultJson);
  EXPECT_FALSE(platform::PlayerPrefs::store().hasPendingChanges()) << "the write is durable at once";
  EXPECT_EQ(Mgr().saveKey(), "_SaveKey");
  EXPECT_TRUE(Mgr().IsNewPlayer());
  EXPECT_FALSE(Mgr().holeLockArr().has_value());

  Mgr().SetHoleLockArr("True,False,False");
  Mgr().SaveToLocal();
  Restart();
  Mgr().GetFromLocal();
  EXPECT_EQ(Mgr().holeLockArr(), "True,False,False");
  std::string second = Stored();
  Restart();
  Mgr().GetFromLocal();
  // The second start works on a record that was saved with changes, so this also shows that
  // loading does not put the defaults back over it.
  EXPECT_EQ(Stored(), second) << "a start leaves a complete record unchanged";
}

TEST_F(ClassicSave, PropertiesChangeMemoryOnlyUntilSaved) {
  Mgr().GetFromLocal();
  Mgr().SetCoin(500);
  Mgr().SetGameOverScore(12.5f);
  Mgr().SetCityTipIndex(2);
  Mgr().SetGameOverCount(3);
  Mgr().SetIsClickTip(true);
  EXPECT_EQ(Stored(), kDefaultJson);
  // No save has happened since the changes, so the restart brings back the stored defaults.
  Restart();
  Mgr().GetFromLocal();
  EXPECT_EQ(Mgr().Coin(), 0) << "not saved, so lost";

  Mgr().SetCoin(500);
  Mgr().SetGameOverScore(12.5f);
  Mgr().SetCityTipIndex(2);
  Mgr().SetGameOverCount(3);
  Mgr().SetPreFinishTipDay("2024/01/01 10:00:00");
  Mgr().SetIsClickTip(true);
  EXPECT_TRUE(Mgr().SaveToLocal());
  Restart();
  Mgr().GetFromLocal();
  EXPECT_EQ(Mgr().Coin(), 500);
  EXPECT_FLOAT_EQ(Mgr().GameOverScore(), 12.5f);
  EXPECT_EQ(Mgr().CityTipIndex(), 2);
  EXPECT_EQ(Mgr().GameOverCount(), 3);
  EXPECT_EQ(Mgr().PreFinishTipDay(), "2024/01/01 10:00:00");
  EXPECT_TRUE(Mgr().IsClickTip());
}

TEST_F(ClassicSave, AnOldPartialRecordIsReadFieldByFieldAndCompletedInTheStore) {
  platform::PlayerPrefs::SetString("_SaveKey", "{\"Coin\":12,\"OutLevel\":3,\"OldField\":true}");
  Mgr().GetFromLocal();
  EXPECT_EQ(Mgr().Coin(), 12);
  EXPECT_EQ(Mgr().OutLevel(), 3);
  EXPECT_FALSE(Mgr().isMusic());
  // The expected record starts from a constructed one, not from Defaults(), because fields missing
  // from the old text read as zero, false or null.
  SaveData expected;
  expected.Coin = 12;
  expected.OutLevel = 3;
  // Loading rewrites the stored text in complete form: the fields that were absent are added and
  // the unknown one disappears.
  EXPECT_EQ(Stored(), SaveData::GetJson(expected));
  EXPECT_EQ(Stored().find("OldField"), std::string::npos);
  EXPECT_NE(Stored().find("\"TurntableDay\":null"), std::string::npos);
}

TEST_F(ClassicSave, UnreadableRecordIsKeptAsideAndTheBootGoesOn) {
  // The clock is fixed because the time of the failure becomes part of the key under which the bad
  // text is kept.
  Mgr().SetClock([] { return LocalDateTime{2024, 5, 6, 7, 8, 9}; });
  // The text breaks off after a comma, so the parser rejects it as a whole and not even Coin can
  // be used.
  platform::PlayerPrefs::SetString("_SaveKey", "{\"Coin\":12,");
  ASSERT_NO_THROW(Mgr().GetFromLocal());
  EXPECT_EQ(Stored(), kDefaultJson);
  // The copy holds the original text unchanged, while the normal key has gone back to the
  // defaults.
  EXPECT_EQ(platform::PlayerPrefs::GetString("_SaveKey_unreadable 2024/05/06 07:08:09"), "{\"Coin\":12,");
  EXPECT_TRUE(world_->logs().Contains("_SaveKey_unreadable 2024/05/06 07:08:09"));
  EXPECT_GE(world_->logs().Count(engine::LogLevel::Error), 1);
}

// Values no play reaches would overflow on the next addition (the sanitizer build aborts on it) or leave a game
// where no run ever ends in a stage: the record plays with playable values, says so, and the store keeps the
// stored text until the game's next save.
TEST_F(ClassicSave, ValuesNoPlayReachesArePlayedAsPlayableOnesWithAWarning) {
  struct Case {
    const char* field;
    int stored;
    int played;
    // A pointer to the getter of the field under test, so one loop can read a different property
    // in each case.
    int (GameLocalMgr::*get)() const;
  };
  const Case cases[] = {
      {"Coin", INT_MAX, kMaxSavedCount, &GameLocalMgr::Coin},
      {"Coin", -5, 0, &GameLocalMgr::Coin},
      {"Diamond", INT_MAX, kMaxSavedCount, &GameLocalMgr::Diamond},
      {"OutLevel", INT_MAX, kMaxSavedCount, &GameLocalMgr::OutLevel},
      {"OutLevel", -1, 0, &GameLocalMgr::OutLevel},
      {"TimerLevel", INT_MAX, kMaxSavedCount, &GameLocalMgr::TimerLevel},
      {"gameOverCount", INT_MAX, kMaxSavedCount, &GameLocalMgr::GameOverCount},
      {"CurBoss", INT_MAX, kMaxSavedCount, &GameLocalMgr::CurBoss},
      {"CurLevelModel", 2, 0, &GameLocalMgr::CurLevelModel},
      {"CurLevelModel", 99, 0, &GameLocalMgr::CurLevelModel},
      {"CurLevelModel", -1, 0, &GameLocalMgr::CurLevelModel},
      {"PreLevelModel", 7, 0, &GameLocalMgr::PreLevelModel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.stored));
    // Each case starts from a complete valid record and changes one field, so exactly one warning
    // is expected.
    nlohmann::json record = nlohmann::json::parse(kDefaultJson);
    record[c.field] = c.stored;
    // dump() orders the fields by name, unlike GetJson. If loading had rewritten the record, the
    // stored text would differ from this one even with equal values.
    const std::string text = record.dump();
    platform::PlayerPrefs::SetString("_SaveKey", text);
    // The log keeps growing over the cases, so the count is taken before the load and compared
    // with one more after it.
    int warnings = world_->logs().Count(engine::LogLevel::Warning);
    Mgr().GetFromLocal();
    EXPECT_EQ((Mgr().*c.get)(), c.played);
    EXPECT_EQ(world_->logs().Count(engine::LogLevel::Warning), warnings + 1);
    EXPECT_TRUE(world_->logs().Contains(std::string("\"") + c.field + "\" " + std::to_string(c.stored)));
    EXPECT_EQ(Stored(), text) << "kept until the next save";
    // A payout or a passed level on top of the played value cannot overflow.
    Mgr().SetCoin(Mgr().Coin() + 200 * 15 * 3);
    Mgr().SetOutLevel(Mgr().OutLevel() + 1);
    ASSERT_TRUE(Mgr().SaveToLocal());
    // The sum of the played value and the 9000 coins of payout (200 * 15 * 3) comes back unchanged
    // from the saved text, so it did not overflow an int.
    EXPECT_EQ(SaveData::BeJson(Stored()).Coin, Mgr().Coin());
    // The next case needs a new manager that loads again; its record replaces the one just saved.
    GameLocalMgr::ResetForTests();
  }
  // Values inside the ranges are left alone.
  nlohmann::json edge = nlohmann::json::parse(kDefaultJson);
  // The limit itself is still allowed, and so is level model 1, whereas 2 already falls back to 0
  // in the cases above.
  edge["Coin"] = kMaxSavedCount;
  edge["CurLevelModel"] = 1;
  platform::PlayerPrefs::SetString("_SaveKey", edge.dump());
  int warnings = world_->logs().Count(engine::LogLevel::Warning);
  Mgr().GetFromLocal();
  EXPECT_EQ(Mgr().Coin(), kMaxSavedCount);
  EXPECT_EQ(Mgr().CurLevelModel(), 1);
  EXPECT_EQ(world_->logs().Count(engine::LogLevel::Warning), warnings);
}

TEST_F(ClassicSave, CityTipOncePerDayAndOnlyAfterTheSavedMoment) {
  Mgr().GetFromLocal();
  LocalDateTime now{2024, 3, 10, 12, 0, 0};
  // The clock returns the local variable by reference, so now must outlive every call that asks
  // for the time.
  Mgr().SetClock([&] { return now; });
  EXPECT_TRUE(Mgr().GetIsCanCityTip()) << "the default date lies in the past";
  EXPECT_EQ(Mgr().NowText(), "2024/03/10 12:00:00");

  struct Case {
    const char* day;
    bool can;
  };
  // The calendar day decides, not the hours passed: with the clock at noon, yesterday 23:59:59 is
  // just over twelve hours ago and allows the tip, while today 08:00:00 does not. A future date
  // blocks it as well. The 30th of February does not exist, so it counts as unreadable and allows
  // the tip.
  const Case cases[] = {
      {"2024/03/10 08:00:00", false},  // earlier today
      {"2024/03/10 23:00:00", false},  // later today
      {"2024/03/09 23:59:59", true},   // yesterday
      {"03/09/2024 23:59:59", true},   // month-first style
      {"3/9/2024 11:59:59 PM", true},  // with AM/PM
      {"2024-03-10T01:00:00", false},
      {"2024/03/11 00:00:00", false},  // a future day
      {"2025/01/01", false},
      {"2023/12/31", true},
      {"garbage", true},  // unreadable dates count as long past
      {"2024/02/30 10:00:00", true},
  };
  for (const Case& c : cases) {
    Mgr().SetPreFinishTipDay(c.day);
    EXPECT_EQ(Mgr().GetIsCanCityTip(), c.can) << c.day;
  }
  Mgr().SetPreFinishTipDay(std::nullopt);
  // A date that was never stored is treated like an unreadable one.
  EXPECT_TRUE(Mgr().GetIsCanCityTip());
}

TEST(LocalDateTimeText, ParsesBothStoredStylesAndFormatsYearFirst) {
  auto a = ParseDateTime("2022/03/29 15:57:12");
  auto b = ParseDateTime("03/29/2022 15:57:12");
  // The check has to be an ASSERT because both values are dereferenced right after it.
  ASSERT_TRUE(a && b);
  EXPECT_EQ(*a, (LocalDateTime{2022, 3, 29, 15, 57, 12}));
  EXPECT_EQ(*a, *b);
  EXPECT_EQ(ParseDateTime("2022/3/29 3:57:12 AM"), (LocalDateTime{2022, 3, 29, 3, 57, 12}));
  // 12 AM is the hour after midnight, so 12:05 AM becomes 0:05; seconds that are left out read as
  // 0.
  EXPECT_EQ(ParseDateTime("2022/3/29 12:05 AM"), (LocalDateTime{2022, 3, 29, 0, 5, 0}));
  // A date without a time means midnight. The 29th of February is accepted in 2024, a leap year,
  // and refused for 2023 below.
  EXPECT_EQ(ParseDateTime("2024/02/29"), (LocalDateTime{2024, 2, 29, 0, 0, 0}));
  // These fail as a whole rather than being read in part: days, months or hours out of range,
  // mixed separators, extra text at the end, and an hour of 13 combined with PM.
  for (const char* bad : {"", "2023/02/29", "2022/13/01 00:00:00", "2022/03/29 24:00:00", "29/03/22",
                          "2022/03-29", "2022/03/29 15:57:12 xyz", "2022/03/29 13:00 PM"})
    EXPECT_FALSE(ParseDateTime(bad).has_value()) << bad;
  // Single digits are padded with zeros, so 5:07:01 becomes 05:07:01 and the text has a fixed
  // width.
  EXPECT_EQ(FormatDateTime({2022, 3, 9, 5, 7, 1}), "2022/03/09 05:07:01");
}

}  // namespace
