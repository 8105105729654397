/*
 * Guards access to the saved settings and hands each request to the helper held in
 * m_SettingHelper. Awake() creates that helper for the instance that stays, and SetSettingHelper()
 * can replace it later. Named requests pass through CheckedHelper(), the others through Helper(),
 * so a missing helper or an empty name raises SettingError before the store is touched. Run-time
 * typed reads check the type as well and convert the JSON they get back. Destruction saves through
 * Shutdown().
 */
#include "foundation/SettingMgr.h"

#include "engine/scene/ComponentRegistry.h"
#include "foundation/PrefsSettingHelper.h"

namespace classic {

MAW_COMPONENT(SettingMgr) {}

SettingMgr::SettingMgr() { DisableFrameHooks(); }

// The base Awake() must run first, because it decides whether this component is a duplicate. A
// duplicate returns without a helper, so its own destruction saves nothing.
void SettingMgr::Awake() {
  SceneSingleton<SettingMgr>::Awake();
  if (isDuplicate()) return;
  m_SettingHelper = std::make_shared<PrefsSettingHelper>();
}

void SettingMgr::OnDestroy() { Shutdown(); }

void SettingMgr::Shutdown() {
  // The test is needed because OnDestroy() also comes here for a component that never got a
  // helper; Helper() would throw in that case.
  if (m_SettingHelper) m_SettingHelper->Save();
}

// The reference points into the object m_SettingHelper holds, so use it at once and do not keep it
// across SetSettingHelper().
ISettingHelper& SettingMgr::Helper() const {
  if (!m_SettingHelper) throw SettingError("Setting helper is invalid.");
  return *m_SettingHelper;
}

// Checks the helper before the name, so with both wrong the error is about the helper.
ISettingHelper& SettingMgr::CheckedHelper(const std::string& settingName) const {
  ISettingHelper& helper = Helper();
  if (settingName.empty()) throw SettingError("Setting name is invalid.");
  return helper;
}

// Calls Helper() only for its exception, which keeps a missing helper the first error reported,
// ahead of a missing type.
const SettingObjectType& SettingMgr::CheckedType(const SettingObjectType* objectType) const {
  Helper();
  if (!objectType) throw SettingError("Object type is invalid.");
  return *objectType;
}

int SettingMgr::Count() const { return Helper().Count(); }

// Swaps the helper without calling Save() on the old one or Load() on the new one; a caller that
// needs either does it itself. A null helper is refused and the current one stays.
void SettingMgr::SetSettingHelper(std::shared_ptr<ISettingHelper> helper) {
  if (!helper) throw SettingError("Setting helper is invalid.");
  m_SettingHelper = std::move(helper);
}

bool SettingMgr::Load() { return Helper().Load(); }
bool SettingMgr::Save() { return Helper().Save(); }

std::optional<std::vector<std::string>> SettingMgr::GetAllSettingNames() { return Helper().GetAllSettingNames(); }

void SettingMgr::GetAllSettingNames(std::vector<std::string>* results) { Helper().GetAllSettingNames(results); }

bool SettingMgr::HasSetting(const std::string& settingName) {
  return CheckedHelper(settingName).HasSetting(settingName);
}

bool SettingMgr::RemoveSetting(const std::string& settingName) {
  return CheckedHelper(settingName).RemoveSetting(settingName);
}

void SettingMgr::RemoveAllSettings() { Helper().RemoveAllSettings(); }

// The form without a default leaves the result for an absent setting to the helper; the int, float
// and string reads work the same way.
bool SettingMgr::GetBool(const std::string& settingName) { return CheckedHelper(settingName).GetBool(settingName); }

bool SettingMgr::GetBool(const std::string& settingName, bool defaultValue) {
  return CheckedHelper(settingName).GetBool(settingName, defaultValue);
}

void SettingMgr::SetBool(const std::string& settingName, bool value) {
  CheckedHelper(settingName).SetBool(settingName, value);
}

int SettingMgr::GetInt(const std::string& settingName) { return CheckedHelper(settingName).GetInt(settingName); }

int SettingMgr::GetInt(const std::string& settingName, int defaultValue) {
  return CheckedHelper(settingName).GetInt(settingName, defaultValue);
}

void SettingMgr::SetInt(const std::string& settingName, int value) {
  CheckedHelper(settingName).SetInt(settingName, value);
}

float SettingMgr::GetFloat(const std::string& settingName) {
  return CheckedHelper(settingName).GetFloat(settingName);
}

float SettingMgr::GetFloat(const std::string& settingName, float defaultValue) {
  return CheckedHelper(settingName).GetFloat(settingName, defaultValue);
}

void SettingMgr::SetFloat(const std::string& settingName, float value) {
  CheckedHelper(settingName).SetFloat(settingName, value);
}

std::string SettingMgr::GetString(const std::string& settingName) {
  return CheckedHelper(settingName).GetString(settingName);
}

std::string SettingMgr::GetString(const std::string& settingName, const std::string& defaultValue) {
  return CheckedHelper(settingName).GetString(settingName, defaultValue);
}

void SettingMgr::SetString(const std::string& settingName, const std::string& value) {
  CheckedHelper(settingName).SetString(settingName, value);
}

// The order of the two checks decides which error is seen: the type is tested before
// CheckedHelper() tests the name. A null result becomes the type's value-initialised object inside
// FromJson().
std::any SettingMgr::GetObject(const SettingObjectType* objectType, const std::string& settingName) {
  const SettingObjectType& type = CheckedType(objectType);
  return type.FromJson(CheckedHelper(settingName).GetObject(settingName));
}

std::any SettingMgr::GetObject(const SettingObjectType* objectType, const std::string& settingName,
                               std::any defaultObj) {
  const SettingObjectType& type = CheckedType(objectType);
  // Passes a null JSON value as the helper's default, so that a null result can stand for "nothing
  // stored". defaultObj is then returned as it came, without a trip through JSON, and need not
  // hold the requested type.
  nlohmann::json j = CheckedHelper(settingName).GetObject(settingName, nlohmann::json());
  return j.is_null() ? std::move(defaultObj) : type.FromJson(j);
}

}  // namespace classic
