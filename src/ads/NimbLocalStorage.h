#pragma once
#include <string>

namespace nimb {

// The preferences store, typed; every write is saved at once.
class NimbLocalStorage {
 public:
  static void setIntItem(const std::string& key, int value);
  static void setStringItem(const std::string& key, const std::string& value);
  static void setFloatItem(const std::string& key, float value);
  static int getIntItem(const std::string& key, int default_value);
  static std::string getStringItem(const std::string& key, const std::string& default_value);
  static float getFloatItem(const std::string& key, float default_value);
};

}  // namespace nimb
