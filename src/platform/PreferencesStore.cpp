/*
 * Keeps preferences in memory and writes them to a database file when Save runs, which Close and a
 * carried-over Open also call. Setters change values_ and note the key in dirty_, while DeleteAll
 * raises clearAll_; Save hands all three to Commit and resets the marks only on success. The typed
 * getters read memory alone, whereas SavedString asks the database. Without an open file the
 * setters and getters still work, but Save returns false.
 */
#include "platform/PreferencesStore.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "platform/PrefsDatabase.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

std::string AsideName(const std::string& file) {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  std::string base = file;
  base += ".corrupt-";
  base += std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
  std::string name = base;
  // Tries the plain stamped name, then "-1", "-2" and so on until one is free, because a rename
  // can replace an existing file. An error from exists also ends the loop.
  std::error_code ec;
  for (int n = 1; fs::exists(name, ec); ++n) {
    name = base;
    name += '-';
    name += std::to_string(n);
  }
  return name;
}

}  // namespace

PreferencesStore::PreferencesStore() : db_(std::make_unique<PrefsDatabase>()) {}

PreferencesStore::~PreferencesStore() { Close(); }

bool PreferencesStore::isOpen() const { return db_->isOpen(); }

bool PreferencesStore::Open(const std::string& folder) {
  // Saves what is pending to the file open until now and empties the memory, so values set while
  // no file was open do not pass into the new one.
  Close();
  std::error_code ec;
  // Absolute, so SQLite can never read the name as a "file:" URI.
  fs::path dir = fs::absolute(folder.empty() ? fs::path(".") : fs::path(folder), ec);
  if (!ec) fs::create_directories(dir, ec);
  if (ec) {
    engine::Debug::LogError("Preferences: cannot create the folder " + dir.string() + ": " + ec.message() +
                            "; values are kept in memory only");
    return false;
  }
  return OpenFile((dir / kFileName).string());
}

bool PreferencesStore::OpenFile(const std::string& file) {
  using Result = PrefsDatabase::OpenResult;
  std::string error;
  Result result = db_->Open(file, values_, error);
  // A file that cannot be written would lose every save of every session: it goes aside like a damaged one, and
  // what it held is carried into the fresh store. When it cannot go aside, its values are played from memory,
  // never silently: the error below says so.
  PrefMap carried;
  // Copied first, because the second Open is given values_ to fill again.
  if (result == Result::ReadOnly) carried = values_;
  if ((result == Result::Unreadable || result == Result::ReadOnly) && MoveAside(file, error)) {
    result = db_->Open(file, values_, error);
  }
  if (result != Result::Ok) {
    engine::Debug::LogError("Preferences: cannot open " + file + ": " + error + "; values are kept in memory only");
    return false;
  }
  path_ = file;
  if (carried.empty()) return true;
  // Going through Set marks each key dirty, so the save below has them to write. Only the values
  // are moved out, which keeps carried.size() right for the log.
  for (auto& [key, value] : carried) Set(key, std::move(value));
  // A failed save has logged why; the values stay pending for the next one.
  if (Save()) {
    engine::Debug::LogWarning("Preferences: " + std::to_string(carried.size()) + " values were carried into the new " +
                              file);
  }
  return true;
}

bool PreferencesStore::MoveAside(const std::string& file, const std::string& reason) {
  std::string aside = AsideName(file);
  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec) {
    engine::Debug::LogError("Preferences: " + file + " cannot be used (" + reason + ") nor moved aside to " + aside +
                            ": " + ec.message());
    return false;
  }
  engine::Debug::LogWarning("Preferences: " + file + " cannot be used (" + reason + "); it was moved to " + aside +
                            " and a new store replaces it");
  return true;
}

void PreferencesStore::Close() {
  // The save has to come before the database closes and the maps are cleared. Its result does not
  // stop the close: changes that could not be written are dropped.
  if (db_->isOpen()) Save();
  db_->Close();
  values_.clear();
  // Left-over marks would otherwise apply this file's changes and deletions to the next one
  // opened.
  dirty_.clear();
  clearAll_ = false;
  path_.clear();
}

namespace {
// One listener serves all stores in the process, whichever of them saves.
std::function<void()>& SavedListener() {
  static std::function<void()> listener;
  return listener;
}
}  // namespace

void PreferencesStore::SetSavedListener(std::function<void()> listener) { SavedListener() = std::move(listener); }

bool PreferencesStore::Save() {
  if (!db_->isOpen()) return false;
  if (!hasPendingChanges()) return true;
  std::string error;
  // On failure the marks stay, so a later Save tries the same changes again.
  if (!db_->Commit(clearAll_, dirty_, values_, error)) {
    engine::Debug::LogError("Preferences: cannot save " + path_ + ": " + error);
    return false;
  }
  dirty_.clear();
  clearAll_ = false;
  // Called after the marks are cleared, so the listener sees the saved state. A Save with nothing
  // pending returns earlier and does not call it.
  if (SavedListener()) SavedListener()();
  return true;
}

void PreferencesStore::Set(std::string_view key, PrefValue value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
  // A key is marked even when the new value equals the old one.
  if (!dirty_.contains(key)) dirty_.emplace(key);
}

void PreferencesStore::SetInt(std::string_view key, int value) { Set(key, PrefValue(std::in_place_type<int>, value)); }

void PreferencesStore::SetFloat(std::string_view key, float value) {
  Set(key, PrefValue(std::in_place_type<float>, value));
}

void PreferencesStore::SetString(std::string_view key, std::string_view value) {
  // A string_view does not convert to std::string implicitly, so the alternative is named and
  // built in place.
  Set(key, PrefValue(std::in_place_type<std::string>, value));
}

int PreferencesStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  // The stored type must match, as nothing is converted: a key last set with SetFloat gives GetInt
  // its default value.
  const int* v = it != values_.end() ? std::get_if<int>(&it->second) : nullptr;
  return v ? *v : defaultValue;
}

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  const float* v = it != values_.end() ? std::get_if<float>(&it->second) : nullptr;
  return v ? *v : defaultValue;
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  const std::string* v = it != values_.end() ? std::get_if<std::string>(&it->second) : nullptr;
  return v ? *v : std::string(defaultValue);
}

std::optional<std::string> PreferencesStore::SavedString(std::string_view key) const {
  PrefValue value;
  // Changes not saved yet do not show here: after SetString without Save, this still gives the
  // earlier committed text. A committed value that is not a string gives none.
  if (!db_->ReadCommitted(key, value)) return std::nullopt;
  const std::string* text = std::get_if<std::string>(&value);
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

bool PreferencesStore::HasKey(std::string_view key) const { return values_.contains(key); }

void PreferencesStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  // A dirty key that is missing from values_ stands for a deletion. A key that was not there
  // returns above and leaves nothing to save.
  if (!dirty_.contains(key)) dirty_.emplace(key);
}

void PreferencesStore::DeleteAll() {
  values_.clear();
  // Earlier marks are covered by the full clear. Keys set afterwards are marked anew, so the next
  // Commit receives both the clear and the new values.
  dirty_.clear();
  clearAll_ = true;
}

}  // namespace platform
