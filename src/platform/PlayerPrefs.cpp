#include "platform/PlayerPrefs.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/DataDir.h"
#include "platform/PreferencesStore.h"

namespace platform {

namespace {

struct Shared {
  Shared() {
    // Touch the log first so that it is destroyed after us: the store's final save may log.
    engine::Debug::threshold();
  }
  PreferencesStore store;
  std::string folder;      // last folder opened; empty means the default
  bool attempted = false;  // an open was tried since the last Close (a failed one is not retried on every call)
};

Shared& State() {
  static Shared shared;
  return shared;
}

// Where a use before Open goes: the folder last opened, else the running engine's data folder, else the
// user's default one (a tool or test that made an engine with its own folder never touches the player's save).
std::string FallbackFolder(const Shared& s) {
  if (!s.folder.empty()) return s.folder;
  const engine::Engine* e = engine::Engine::currentOrNull();
  if (e && !e->config().dataDir.empty()) return e->config().dataDir;
  return DefaultDataDir();
}

PreferencesStore& Ready() {
  Shared& s = State();
  if (!s.attempted) {
    s.attempted = true;
    s.store.Open(FallbackFolder(s));
  }
  return s.store;
}

}  // namespace

bool PlayerPrefs::Open(const std::string& folder) {
  Shared& s = State();
  s.folder = folder;
  s.attempted = true;
  return s.store.Open(folder);
}

void PlayerPrefs::Close() {
  Shared& s = State();
  s.store.Close();
  s.attempted = false;
}

bool PlayerPrefs::isOpen() { return State().store.isOpen(); }
std::string PlayerPrefs::path() { return State().store.path(); }
PreferencesStore& PlayerPrefs::store() { return Ready(); }

void PlayerPrefs::SetInt(std::string_view key, int value) { Ready().SetInt(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Ready().SetFloat(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Ready().SetString(key, value); }
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Ready().GetInt(key, defaultValue); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Ready().GetFloat(key, defaultValue); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Ready().GetString(key, defaultValue);
}
bool PlayerPrefs::HasKey(std::string_view key) { return Ready().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Ready().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Ready().DeleteAll(); }
bool PlayerPrefs::Save() { return Ready().Save(); }

}  // namespace platform
