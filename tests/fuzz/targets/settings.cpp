// The settings store's objects: any stored text read back as a JSON object by SettingMgr (with and without a
// default), which answers the object or the JSON reader's error; what is written reads back the same.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "foundation/SettingMgr.h"
#include "platform/PlayerPrefs.h"

MAW_FUZZ_TARGET(settings) {
  maw::fuzz::QuietEngine();
  static bool opened = platform::PlayerPrefs::Open(maw::fuzz::ScratchDir() + "/Settings");
  (void)opened;
  classic::SettingMgr& settings = *classic::SettingMgr::Instance();
  const std::string text = maw::fuzz::Text(data, size);
  settings.SetString("fuzz", text);
  nlohmann::json read;
  try {
    read = settings.GetObject<nlohmann::json>("fuzz");
    settings.GetObject<nlohmann::json>("fuzz", nlohmann::json::object());
  } catch (const nlohmann::json::exception&) {
    return;
  }
  settings.SetObject("fuzz", read);
  maw::fuzz::Check(settings.GetObject<nlohmann::json>("fuzz") == read, "an object does not read back what was written");
}
