#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace classic {

// A settings request that cannot be served: no helper, an empty name, no object type, no result list.
// what() is the fixed message ("Setting helper is invalid." and so on).
class SettingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where settings live. SettingMgr checks every request and forwards it to one of these.
class ISettingHelper {
 public:
  virtual ~ISettingHelper() = default;

  // Number of settings, or -1 when the store cannot tell.
  virtual int Count() const = 0;
  virtual bool Load() = 0;
  // Makes every set value durable.
  virtual bool Save() = 0;
  // None when listing is not supported.
  virtual std::optional<std::vector<std::string>> GetAllSettingNames() = 0;
  virtual void GetAllSettingNames(std::vector<std::string>* results) = 0;
  virtual bool HasSetting(const std::string& settingName) = 0;
  // Whether it existed.
  virtual bool RemoveSetting(const std::string& settingName) = 0;
  virtual void RemoveAllSettings() = 0;

  virtual bool GetBool(const std::string& settingName) = 0;
  virtual bool GetBool(const std::string& settingName, bool defaultValue) = 0;
  virtual void SetBool(const std::string& settingName, bool value) = 0;
  virtual int GetInt(const std::string& settingName) = 0;
  virtual int GetInt(const std::string& settingName, int defaultValue) = 0;
  virtual void SetInt(const std::string& settingName, int value) = 0;
  virtual float GetFloat(const std::string& settingName) = 0;
  virtual float GetFloat(const std::string& settingName, float defaultValue) = 0;
  virtual void SetFloat(const std::string& settingName, float value) = 0;
  virtual std::string GetString(const std::string& settingName) = 0;
  virtual std::string GetString(const std::string& settingName, const std::string& defaultValue) = 0;
  virtual void SetString(const std::string& settingName, const std::string& value) = 0;

  // Objects are kept as JSON text. The stored text parsed (null when there is none); malformed text raises the
  // JSON parser's error.
  virtual nlohmann::json GetObject(const std::string& settingName) = 0;
  // As above, but defaultObj when there is no text.
  virtual nlohmann::json GetObject(const std::string& settingName, const nlohmann::json& defaultObj) = 0;
  virtual void SetObject(const std::string& settingName, const nlohmann::json& obj) = 0;
};

// Base of concrete helpers; it adds nothing, every operation stays abstract.
class SettingHelperBase : public ISettingHelper {};

}  // namespace classic
