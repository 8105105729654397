#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/PrefValue.h"

namespace platform {

class PrefsDatabase;

// Durable int, float and text values by key, in "<folder>/prefs.sqlite".
//
// Sets are visible to gets at once (the store works from memory); Save writes every change since the last Save
// in one durable transaction, so the values survive the process being killed right after it returns. Close and
// the destructor save too. A value keeps the type it was set with: reading it as another type gives the
// caller's default. Keys and values are arbitrary UTF-8 (empty and very long ones included).
//
// A file that cannot be read as a store (garbage, damage, another schema) is renamed aside as
// "prefs.sqlite.corrupt-<unix time>", never deleted, and an empty store takes its place, with a warning naming
// both files. A file that reads but cannot be written (write-protected, or a header SQLite would only read) is
// moved aside the same way and its values are carried into the new store. When the file cannot be used at all
// (folder not writable, I/O errors) the store keeps working in memory only, with an error logged: Open returns
// false and Save reports failure.
//
// Main thread only.
class PreferencesStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite";

  PreferencesStore();
  PreferencesStore(const PreferencesStore&) = delete;
  PreferencesStore& operator=(const PreferencesStore&) = delete;
  ~PreferencesStore();

  // Called after every save that reached the file (in the browser: the page copies its files into the browser's
  // persistent storage). One for the process; empty to remove.
  static void SetSavedListener(std::function<void()> listener);

  // Closes any open file (saving it), creates the folder when missing and loads the store in it; the contents
  // become the file's. True when the store is backed by its file.
  bool Open(const std::string& folder);
  // Saves, then forgets every value. A closed store keeps values in memory only.
  void Close();
  bool isOpen() const;
  // The file in use, empty when closed.
  const std::string& path() const { return path_; }

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  bool HasKey(std::string_view key) const;
  // The text under key as the file holds it (what the next start would read, unsaved changes left out); none
  // when the file has no text there or the store has no file.
  std::optional<std::string> SavedString(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Commits the pending changes durably. True when they are on disk (or there were none); on failure the changes
  // stay pending for the next Save and an error is logged.
  bool Save();
  bool hasPendingChanges() const { return clearAll_ || !dirty_.empty(); }

 private:
  void Set(std::string_view key, PrefValue value);
  bool OpenFile(const std::string& file);
  bool MoveAside(const std::string& file, const std::string& reason);

  PrefMap values_;
  std::set<std::string, std::less<>> dirty_;  // keys set or deleted since the last Save
  bool clearAll_ = false;                     // DeleteAll since the last Save
  std::unique_ptr<PrefsDatabase> db_;
  std::string path_;
};

}  // namespace platform
