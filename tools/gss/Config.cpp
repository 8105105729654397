#include "Config.h"

#include <fstream>
#include <sstream>

namespace gss {

using nlohmann::json;

const json& DefaultConfig() {
  static const json config = {{"show_log_to_console", true},
                              {"first_show_ad_time", 0},
                              {"interstitial_show_interval_time", 0},
                              {"banner_refresh_time", 30},
                              {"native_icon_refresh_time", 15},
                              {"is_privacy", true},
                              {"is_more_game", true},
                              {"video_pos_id", "adunit-gss-video"},
                              {"ad_location_configs", json::array()}};
  return config;
}

bool ParseConfig(const std::string& text, const std::string& source, json& out, std::string& error) {
  out = json::parse(text, nullptr, false);
  if (!out.is_object()) {
    error = "--config: '" + source + "' is not a JSON object";
    return false;
  }
  return true;
}

bool ReadConfig(const std::string& path, json& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "--config: cannot read '" + path + "'";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return ParseConfig(text.str(), path, out, error);
}

}  // namespace gss
