/*
 * Checks how the localization manager picks a text column for the current language, loads its
 * table and resolves keys. The fixture empties the config cache before and after each test, so
 * rows read by one test don't serve the next. Tests either hand built rows straight to the manager
 * or load the CSV, then read the texts back by key.
 */
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "classic_ui/LocalizationMgr.h"
#include "foundation/ConfigRecords.h"
#include "foundation/GameConfigDataBase.h"

namespace {

using classic::LanguageConfig;
using classic::LanguageType;
using classic::LocalizationMgr;

std::shared_ptr<const LanguageConfig> Row(std::string key, std::string cn, std::string tw, std::string en) {
  auto r = std::make_shared<LanguageConfig>();
  r->key = std::move(key);
  // Filled so that a lookup falling back to this column would return "unused" and fail the cases
  // that expect no text.
  r->Unspecified = "unused";
  r->ChineseSimplified = std::move(cn);
  r->ChineseTraditional = std::move(tw);
  r->English = std::move(en);
  return r;
}

struct LocalizationTest : ::testing::Test {
  void SetUp() override { classic::GameConfigDataBase::ResetCacheForTests(); }
  void TearDown() override { classic::GameConfigDataBase::ResetCacheForTests(); }
  // Declared before the manager pointer, since members initialise in order: the world is up when
  // Instance() is first asked for.
  maw::test::TestWorld w{maw::test::ClassicUiOptions()};
  LocalizationMgr* loc = LocalizationMgr::Instance();
};

TEST_F(LocalizationTest, EachLanguagePicksItsColumnAndOthersHaveNoText) {
  EXPECT_EQ(loc->Language(), LanguageType::ChineseSimplified);
  auto row = Row("k", "简", "繁", "en");
  struct Case {
    LanguageType language;
    std::optional<std::string> text;
  };
  for (const Case& c : {Case{LanguageType::ChineseSimplified, "简"}, Case{LanguageType::ChineseTraditional, "繁"},
                        Case{LanguageType::English, "en"}, Case{LanguageType::Japanese, std::nullopt},
                        Case{LanguageType::Afrikaans, std::nullopt}, Case{LanguageType::Vietnamese, std::nullopt}}) {
    loc->SetLanguage(c.language);
    EXPECT_EQ(loc->GetValueByLanguageType(*row), c.text) << static_cast<int>(c.language);
  }
  // A number the lookup doesn't know raises an exception, unlike Japanese, which is known but
  // yields no text.
  loc->SetLanguage(static_cast<LanguageType>(50));
  EXPECT_THROW(loc->GetValueByLanguageType(*row), std::out_of_range);
}

TEST_F(LocalizationTest, LoadCsvReadsTheTableForTheCurrentLanguage) {
  loc->SetLanguage(LanguageType::English);
  loc->LoadCSV();
  EXPECT_EQ(loc->GetValueByKey("Tips/最大等级"), "Max level");
  EXPECT_EQ(loc->GetValueByKey("Loading/Logo"), "logo_en");
  EXPECT_EQ(loc->GetValueByKey("Nope"), std::nullopt);
  EXPECT_EQ(loc->GetText("Nope"), "");

  int changes = 0;
  loc->ChangeLanguage = [&] { ++changes; };
  loc->SetLanguage(LanguageType::French);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(loc->GetValueByKey("Tips/最大等级"), "Max level") << "setting the language does not reload";
  loc->LoadCSV();
  // All three keys survive the reload in French, but without text, so a nullopt from GetValueByKey
  // can mean an unknown key or a missing translation.
  EXPECT_EQ(loc->ConfigDic.size(), 3u);
  EXPECT_EQ(loc->GetValueByKey("Tips/最大等级"), std::nullopt);
  EXPECT_EQ(loc->GetValueByKey("Loading/Logo"), std::nullopt);
}

TEST_F(LocalizationTest, ALaterRecordOfAKeyReplacesTheEarlierOne) {
  loc->SetLanguage(LanguageType::ChineseSimplified);
  // Three records with two distinct keys leave two entries.
  loc->LoadRecords({Row("Tips/最大等级", "旧", "", ""), Row("a", "甲", "", ""), Row("Tips/最大等级", "新", "", "")});
  EXPECT_EQ(loc->GetValueByKey("Tips/最大等级"), "新");
  EXPECT_EQ(loc->ConfigDic.size(), 2u);
}

}  // namespace
