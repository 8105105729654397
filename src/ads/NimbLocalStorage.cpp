/*
 * Wraps the platform preferences in typed getters and setters. Each setter stores its value and
 * then calls Save, so callers need no separate flush, though every write costs one save.
 */
#include "ads/NimbLocalStorage.h"

#include "engine/core/Log.h"
#include "platform/PlayerPrefs.h"

namespace nimb {

namespace {
// A failed save only leaves a warning: the setters return nothing, so callers can't learn of it.
void Save() {
  if (!platform::PlayerPrefs::Save()) engine::Debug::LogWarning("NimbLocalStorage: the preferences could not be saved");
}
}  // namespace

void NimbLocalStorage::setIntItem(const std::string& key, int value) {
  platform::PlayerPrefs::SetInt(key, value);
  Save();
}
void NimbLocalStorage::setStringItem(const std::string& key, const std::string& value) {
  platform::PlayerPrefs::SetString(key, value);
  Save();
}
void NimbLocalStorage::setFloatItem(const std::string& key, float value) {
  platform::PlayerPrefs::SetFloat(key, value);
  Save();
}
// The getters pass the caller's default on to the store and write nothing.
int NimbLocalStorage::getIntItem(const std::string& key, int default_value) {
  return platform::PlayerPrefs::GetInt(key, default_value);
}
std::string NimbLocalStorage::getStringItem(const std::string& key, const std::string& default_value) {
  return platform::PlayerPrefs::GetString(key, default_value);
}
float NimbLocalStorage::getFloatItem(const std::string& key, float default_value) {
  return platform::PlayerPrefs::GetFloat(key, default_value);
}

}  // namespace nimb
