/*
 * Keeps one dictionary of texts for the current language, built from the config records. Changing
 * the language and loading the texts are separate steps, so lookups return the old texts until
 * LoadCSV or LoadRecords runs again.
 */
#include "classic_ui/LocalizationMgr.h"

#include <stdexcept>

#include "engine/scene/ComponentRegistry.h"
#include "foundation/ConfigRecords.h"

namespace classic {

void LocalizationMgr::SetLanguage(LanguageType language) {
  m_Language = language;
  // ConfigDic still holds the previous language's texts when this callback starts.
  if (ChangeLanguage) ChangeLanguage();
}

void LocalizationMgr::LoadCSV() { LoadRecords(GameConfigDataBase::GetConfigDatas<LanguageConfig>()); }

void LocalizationMgr::LoadRecords(const std::vector<std::shared_ptr<const LanguageConfig>>& records) {
  std::map<std::string, std::optional<std::string>> dic;
  for (const auto& record : records) dic[record->key] = GetValueByLanguageType(*record);
  // The new map replaces the old one only when complete, so an exception from
  // GetValueByLanguageType leaves ConfigDic as it was.
  ConfigDic = std::move(dic);
}

std::optional<std::string> LocalizationMgr::GetValueByKey(const std::string& key) const {
  auto it = ConfigDic.find(key);
  if (it == ConfigDic.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> LocalizationMgr::GetValueByLanguageType(const LanguageConfig& config) const {
  if (static_cast<int>(m_Language) >= kLanguageTypeCount)
    throw std::out_of_range("LanguageType " + std::to_string(static_cast<int>(m_Language)) + " is out of range");
  switch (m_Language) {
    case LanguageType::ChineseSimplified: return config.ChineseSimplified;
    case LanguageType::ChineseTraditional: return config.ChineseTraditional;
    case LanguageType::English: return config.English;
    // A language inside the range but without a case here has no texts, so its keys are stored
    // with empty optionals.
    default: return std::nullopt;
  }
}

MAW_COMPONENT(LocalizationMgr) { c.Field("m_Language", &LocalizationMgr::m_Language); }

}  // namespace classic
