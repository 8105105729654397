// The ads layer's configuration from any text, as its loader and its typed getters read it: a section per
// platform, each value's text converted to int, float and bool (or none).
#include <nlohmann/json.hpp>

#include "FuzzTarget.h"
#include "ads/ConfigValue.h"
#include "ads/TextForm.h"

MAW_FUZZ_TARGET(adsconfig) {
  nlohmann::json all = nlohmann::json::parse(maw::fuzz::Text(data, size), nullptr, false);
  if (!all.is_object()) return;
  for (const char* section : {"wechat", "test"}) {
    if (!all.contains(section) || !all[section].is_object()) continue;
    for (const auto& [key, value] : all[section].items()) {
      std::string text = nimb::ValueText(value);
      nimb::ParseConfigInt(text);
      nimb::ParseConfigFloat(text);
      nimb::ParseConfigBool(text);
    }
  }
}
