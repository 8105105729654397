#pragma once
#include <string>
#include <string_view>

namespace platform {

class PreferencesStore;

// The process-wide preferences store. The app opens it in its data folder; any use before Open opens the
// running engine's data folder, or without one the default data folder (DefaultDataDir). After Close the next
// use reopens the folder last opened.
// Main thread only.
class PlayerPrefs {
 public:
  static bool Open(const std::string& folder);
  // Saves and closes; harmless when closed.
  static void Close();
  static bool isOpen();
  // The file in use, empty when closed.
  static std::string path();

  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static bool Save();

  // The store itself, opened as above.
  static PreferencesStore& store();
};

}  // namespace platform
