// The preferences store opened on a file with any bytes: it moves a damaged file aside and works with an empty
// store, or opens what it can read; either way a value saved then reads back after a reopen.
#include <filesystem>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "platform/PreferencesStore.h"

MAW_FUZZ_TARGET(prefs) {
  namespace fs = std::filesystem;
  maw::fuzz::QuietEngine();
  std::string folder = maw::fuzz::ScratchDir() + "/Prefs";
  std::error_code ec;
  fs::remove_all(folder, ec);
  maw::fuzz::WriteScratch(std::string("Prefs/") + platform::PreferencesStore::kFileName, maw::fuzz::Text(data, size));
  {
    platform::PreferencesStore store;
    if (!store.Open(folder)) return;
    store.GetString("_SaveKey");
    store.SetString("fuzz", "kept");
    maw::fuzz::Check(store.Save(), "a store that opened does not save");
  }
  platform::PreferencesStore again;
  maw::fuzz::Check(again.Open(folder), "a store that saved does not reopen");
  maw::fuzz::Check(again.GetString("fuzz") == "kept", "a saved value was lost");
}
