/*
 * Carries out the settings interface by passing each request to the static PlayerPrefs store under
 * the unchanged setting name. Bools travel as ints and objects as JSON text, while listing names
 * only logs a warning. Setters hand values to the store, and Save asks it to write them out.
 */
#include "foundation/PrefsSettingHelper.h"

#include <nlohmann/json.hpp>

#include "foundation/ShellLog.h"
#include "platform/PlayerPrefs.h"

namespace classic {
namespace {

using platform::PlayerPrefs;

constexpr const char* kNotSupported = "GetAllSettingNames is not supported.";

// The text stored under the key, or none when the key is missing or holds a number. Two different defaults
// tell "no text" apart from any stored text, which both reads return unchanged.
std::optional<std::string> StoredText(const std::string& key) {
  std::string a = PlayerPrefs::GetString(key, "\x01");
  if (a != "\x01") return a;
  // Needed when the stored text is itself "\x01": the first read looks like its default, but this
  // one returns "\x01", which differs from "\x02". A missing key gives back both defaults and ends
  // as none.
  std::string b = PlayerPrefs::GetString(key, "\x02");
  if (b != "\x02") return b;
  return std::nullopt;
}

}  // namespace

// False when the store could not write (it keeps the changes for the next Save and logs why).
bool PrefsSettingHelper::Save() { return PlayerPrefs::Save(); }

// None, rather than an empty list, tells the caller that the names are unknown.
std::optional<std::vector<std::string>> PrefsSettingHelper::GetAllSettingNames() {
  ShellLogWarning(kNotSupported);
  return std::nullopt;
}

void PrefsSettingHelper::GetAllSettingNames(std::vector<std::string>* results) {
  if (!results) throw SettingError("Results is invalid.");
  // Emptied so that names from an earlier use of the list are not taken for an answer.
  results->clear();
  ShellLogWarning(kNotSupported);
}

bool PrefsSettingHelper::HasSetting(const std::string& settingName) { return PlayerPrefs::HasKey(settingName); }

bool PrefsSettingHelper::RemoveSetting(const std::string& settingName) {
  // Existence is checked before deleting, because the result must say whether there was something
  // to remove.
  if (!PlayerPrefs::HasKey(settingName)) return false;
  PlayerPrefs::DeleteKey(settingName);
  return true;
}

// Not limited to settings written through this class, which adds no prefix and keeps no list of
// its keys.
void PrefsSettingHelper::RemoveAllSettings() { PlayerPrefs::DeleteAll(); }

// Any non-zero int reads as true, not just the 1 that SetBool writes.
bool PrefsSettingHelper::GetBool(const std::string& settingName) { return PlayerPrefs::GetInt(settingName) != 0; }

bool PrefsSettingHelper::GetBool(const std::string& settingName, bool defaultValue) {
  // The default has to pass through the store as an int: true goes in as 1 and, for a missing key,
  // comes back as 1 and so as true.
  return PlayerPrefs::GetInt(settingName, defaultValue ? 1 : 0) != 0;
}

void PrefsSettingHelper::SetBool(const std::string& settingName, bool value) {
  PlayerPrefs::SetInt(settingName, value ? 1 : 0);
}

int PrefsSettingHelper::GetInt(const std::string& settingName) { return PlayerPrefs::GetInt(settingName); }

int PrefsSettingHelper::GetInt(const std::string& settingName, int defaultValue) {
  return PlayerPrefs::GetInt(settingName, defaultValue);
}

void PrefsSettingHelper::SetInt(const std::string& settingName, int value) { PlayerPrefs::SetInt(settingName, value); }

float PrefsSettingHelper::GetFloat(const std::string& settingName) { return PlayerPrefs::GetFloat(settingName); }

float PrefsSettingHelper::GetFloat(const std::string& settingName, float defaultValue) {
  return PlayerPrefs::GetFloat(settingName, defaultValue);
}

void PrefsSettingHelper::SetFloat(const std::string& settingName, float value) {
  PlayerPrefs::SetFloat(settingName, value);
}

std::string PrefsSettingHelper::GetString(const std::string& settingName) {
  return PlayerPrefs::GetString(settingName);
}

std::string PrefsSettingHelper::GetString(const std::string& settingName, const std::string& defaultValue) {
  return PlayerPrefs::GetString(settingName, defaultValue);
}

void PrefsSettingHelper::SetString(const std::string& settingName, const std::string& value) {
  PlayerPrefs::SetString(settingName, value);
}

nlohmann::json PrefsSettingHelper::GetObject(const std::string& settingName) {
  auto text = StoredText(settingName);
  // Empty stored text counts as text, and parsing it throws; only the absence of text gives a null
  // object.
  return text ? nlohmann::json::parse(*text) : nlohmann::json();
}

nlohmann::json PrefsSettingHelper::GetObject(const std::string& settingName, const nlohmann::json& defaultObj) {
  auto text = StoredText(settingName);
  // The default does not cover malformed text, which still throws, nor a stored "null", which is
  // returned as null.
  return text ? nlohmann::json::parse(*text) : defaultObj;
}

void PrefsSettingHelper::SetObject(const std::string& settingName, const nlohmann::json& obj) {
  // -1 writes compact JSON on one line and false keeps non-ASCII characters unescaped. With
  // `replace`, invalid UTF-8 in a string becomes the replacement character instead of making dump
  // throw.
  PlayerPrefs::SetString(settingName, obj.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace classic
