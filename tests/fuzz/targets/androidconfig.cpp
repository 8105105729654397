// The Android host's configuration ("getLocalConfig"), any text: the tool takes it (an object with app_id,
// version and channel) or logs why not; the layer is initialised at most once.
#include <memory>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "ads/NimbToolNativeAndroid.h"
#include "ads/NimbUtils.h"
#include "platform/Hosts.h"
#include "platform/SimAndroidBridge.h"

MAW_FUZZ_TARGET(androidconfig) {
  maw::fuzz::QuietEngine();
  platform::AndroidScript script;
  script.configText = maw::fuzz::Text(data, size);
  platform::Hosts::InstallAndroid(std::make_shared<platform::SimAndroidBridge>(script));
  nimb::NimbUtils::ResetLayer();
  nimb::NimbToolNativeAndroid tool;
  tool.init(nlohmann::json::object());
  if (nimb::NimbUtils::commonIsInit) maw::fuzz::Check(tool.getConfigJsonData().is_object(), "initialised on no object");
}
