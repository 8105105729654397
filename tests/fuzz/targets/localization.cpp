// The texts table through the localization loader, in every language: a dictionary, or the table loader's
// errors.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "classic_ui/LocalizationMgr.h"
#include "foundation/CsvReaderByString.h"
#include "foundation/GameConfigDataBase.h"

// Installs the text as one table, then reloads the shared manager from it under four languages in
// turn, looking up each loaded key again.
MAW_FUZZ_TARGET(localization) {
  maw::fuzz::PutTable("LanguageConfig", maw::fuzz::Text(data, size));
  classic::LocalizationMgr* mgr = classic::LocalizationMgr::Instance();
  for (classic::LanguageType language : {classic::LanguageType::ChineseSimplified,
                                         classic::LanguageType::ChineseTraditional, classic::LanguageType::English,
                                         classic::LanguageType::Japanese}) {
    // Set before the load, since LoadCSV takes no language argument.
    mgr->m_Language = language;
    try {
      mgr->LoadCSV();
    } catch (const classic::ConfigError&) {
      // Ends the whole run, so the languages after the failing one are not tried.
      return;
    } catch (const classic::CsvError&) {
      return;
    }
    for (const auto& [key, text] : mgr->ConfigDic) maw::fuzz::Check(mgr->GetValueByKey(key) == text, "key lookup");
  }
}
