#pragma once
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/ISettingHelper.h"
#include "foundation/Singletons.h"

namespace classic {

// A type chosen at run time for object reads: SettingObjectType::Of<T>() for any T that converts from JSON.
class SettingObjectType {
 public:
  template <class T>
  static const SettingObjectType* Of() {
    static const SettingObjectType type(
        [](const nlohmann::json& j) -> std::any { return j.is_null() ? T{} : j.get<T>(); });
    return &type;
  }
  std::any FromJson(const nlohmann::json& j) const { return fromJson_(j); }

 private:
  explicit SettingObjectType(std::function<std::any(const nlohmann::json&)> fromJson)
      : fromJson_(std::move(fromJson)) {}
  std::function<std::any(const nlohmann::json&)> fromJson_;
};

// The one entry point to the saved settings: checks each request, then forwards it to the current helper (a
// PrefsSettingHelper from the start). Objects are anything nlohmann::json converts (to_json/from_json, or
// nlohmann::json itself) and are kept as JSON text. Saves when destroyed and on Shutdown. Main thread only.
//
// Every operation raises SettingError("Setting helper is invalid.") without a helper and
// SettingError("Setting name is invalid.") for an empty name; typed reads check the type before the name.
class SettingMgr : public SceneSingleton<SettingMgr> {
 public:
  SettingMgr();

  int Count() const;
  // Raises "Setting helper is invalid." for none.
  void SetSettingHelper(std::shared_ptr<ISettingHelper> helper);
  const std::shared_ptr<ISettingHelper>& settingHelper() const { return m_SettingHelper; }

  bool Load();
  bool Save();
  std::optional<std::vector<std::string>> GetAllSettingNames();
  void GetAllSettingNames(std::vector<std::string>* results);
  bool HasSetting(const std::string& settingName);
  bool RemoveSetting(const std::string& settingName);
  void RemoveAllSettings();

  bool GetBool(const std::string& settingName);
  bool GetBool(const std::string& settingName, bool defaultValue);
  void SetBool(const std::string& settingName, bool value);
  int GetInt(const std::string& settingName);
  int GetInt(const std::string& settingName, int defaultValue);
  void SetInt(const std::string& settingName, int value);
  float GetFloat(const std::string& settingName);
  float GetFloat(const std::string& settingName, float defaultValue);
  void SetFloat(const std::string& settingName, float value);
  std::string GetString(const std::string& settingName);
  std::string GetString(const std::string& settingName, const std::string& defaultValue);
  void SetString(const std::string& settingName, const std::string& value);

  // The stored object; a value-initialised T when there is no text.
  template <class T>
  T GetObject(const std::string& settingName) {
    nlohmann::json j = CheckedHelper(settingName).GetObject(settingName);
    return j.is_null() ? T{} : j.template get<T>();
  }
  // The stored object, or defaultObj itself when there is no text.
  template <class T>
  T GetObject(const std::string& settingName, T defaultObj) {
    nlohmann::json j = CheckedHelper(settingName).GetObject(settingName, nlohmann::json());
    return j.is_null() ? std::move(defaultObj) : j.template get<T>();
  }
  // Run-time typed reads (the any holds the type's value); raise "Object type is invalid." for no type.
  std::any GetObject(const SettingObjectType* objectType, const std::string& settingName);
  std::any GetObject(const SettingObjectType* objectType, const std::string& settingName, std::any defaultObj);
  template <class T>
  void SetObject(const std::string& settingName, const T& obj) {
    CheckedHelper(settingName).SetObject(settingName, nlohmann::json(obj));
  }

  // Flushes the store (as destruction does).
  void Shutdown();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  ISettingHelper& Helper() const;
  ISettingHelper& CheckedHelper(const std::string& settingName) const;
  const SettingObjectType& CheckedType(const SettingObjectType* objectType) const;

  std::shared_ptr<ISettingHelper> m_SettingHelper;
};

}  // namespace classic
