#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "classic_ui/LanguageType.h"
#include "foundation/Singletons.h"

namespace classic {

class LanguageConfig;

// Texts and language-dependent image names of the classic screens in the current language, from the
// LanguageConfig table. "No text" is an empty optional (a key that is absent, or a language without texts).
class LocalizationMgr : public SingletonMono<LocalizationMgr> {
 public:
  std::map<std::string, std::optional<std::string>> ConfigDic;
  LanguageType m_Language = LanguageType::ChineseSimplified;
  // Runs after every change of Language.
  std::function<void()> ChangeLanguage;

  LocalizationMgr() { DisableFrameHooks(); }

  LanguageType Language() const { return m_Language; }
  // Stores the language and runs ChangeLanguage; the texts are not reloaded.
  void SetLanguage(LanguageType language);

  // Rebuilds ConfigDic from the table for the current language.
  void LoadCSV();
  // The same from records in table order (a later record with a key replaces an earlier one).
  void LoadRecords(const std::vector<std::shared_ptr<const LanguageConfig>>& records);

  std::optional<std::string> GetValueByKey(const std::string& key) const;
  // The record's column for the current language; std::out_of_range for a value outside the enumeration.
  std::optional<std::string> GetValueByLanguageType(const LanguageConfig& config) const;
  // GetValueByKey, with no text as "" (what a text element shows then).
  std::string GetText(const std::string& key) const { return GetValueByKey(key).value_or(std::string()); }
};

}  // namespace classic
