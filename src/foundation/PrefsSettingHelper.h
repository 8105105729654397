/*
 * Declares the settings helper backed by the preferences store. It has no data members, so
 * instances are interchangeable and see the same values.
 */
#pragma once
#include "foundation/ISettingHelper.h"

namespace classic {

// Settings in the device's preferences store: bools as 1/0, objects as JSON text. Listing and counting are not
// supported by the store.
class PrefsSettingHelper final : public SettingHelperBase {
 public:
  // -1 is the interface's answer for a store that cannot tell its count, so it must not be read as
  // a size.
  int Count() const override { return -1; }
  // There is no loading step here, so this reports success without touching the store.
  bool Load() override { return true; }
  bool Save() override;
  std::optional<std::vector<std::string>> GetAllSettingNames() override;
  void GetAllSettingNames(std::vector<std::string>* results) override;
  bool HasSetting(const std::string& settingName) override;
  bool RemoveSetting(const std::string& settingName) override;
  void RemoveAllSettings() override;

  // The overloads without a default leave the answer for a missing key to the store.
  bool GetBool(const std::string& settingName) override;
  bool GetBool(const std::string& settingName, bool defaultValue) override;
  void SetBool(const std::string& settingName, bool value) override;
  int GetInt(const std::string& settingName) override;
  int GetInt(const std::string& settingName, int defaultValue) override;
  void SetInt(const std::string& settingName, int value) override;
  float GetFloat(const std::string& settingName) override;
  float GetFloat(const std::string& settingName, float defaultValue) override;
  void SetFloat(const std::string& settingName, float value) override;
  std::string GetString(const std::string& settingName) override;
  std::string GetString(const std::string& settingName, const std::string& defaultValue) override;
  void SetString(const std::string& settingName, const std::string& value) override;

  // The included header only forward-declares json, so code calling these three needs the full
  // nlohmann header.
  nlohmann::json GetObject(const std::string& settingName) override;
  nlohmann::json GetObject(const std::string& settingName, const nlohmann::json& defaultObj) override;
  void SetObject(const std::string& settingName, const nlohmann::json& obj) override;
};

}  // namespace classic
