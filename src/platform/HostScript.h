#pragma once
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/WebRequest.h"

namespace platform {

// What the simulated hosts answer (`maw --host FILE`). Every part is optional; the defaults make every call
// succeed after one second of unscaled time. Video lists are taken one entry per show; the last one repeats.
//   {"wechat": {"sdk": "ok"|"fail", "login": {"code": C, "after": S}|{"error": E, "after": S},
//               "videoAd": true, "videos": [{"result": "ended"|"closed"|"error"|"showFail", "after": S}],
//               "requestTimeout": {"connect": S, "total": S}},
//    "android": {"bridge": true, "config": {..}|"configText": T,
//                "videos": [{"code": N, "msg": M, "after": S}|{"raw": T, "after": S}]}}
struct WechatScript {
  bool sdkOk = true;
  bool loginOk = true;
  std::string loginCode = "c0a1b2c3d4";
  std::string loginError;
  double loginAfter = 1.0;
  bool videoAd = true;
  struct Video {
    std::string result = "ended";
    double after = 1.0;
  };
  std::vector<Video> videos;
  // Web requests of the mini-game variant; none: the standard limits.
  std::optional<WebTimeouts> requestTimeout;
};

struct AndroidScript {
  bool bridge = true;
  // The text "getLocalConfig" returns; none: the caller's default.
  std::optional<std::string> configText;
  struct Video {
    std::string text = R"({"code":1,"msg":"success"})";  // the result as the host sends it
    double after = 1.0;
  };
  std::vector<Video> videos;
};

// The scripted entry for the next show (the last one repeats); the default entry when none is scripted.
template <class Entry>
Entry NextScripted(const std::vector<Entry>& entries, size_t& shows) {
  if (entries.empty()) return {};
  return entries[std::min(shows++, entries.size() - 1)];
}

struct HostScript {
  WechatScript wechat;
  AndroidScript android;

  // False with a message naming the bad member.
  static bool Parse(const nlohmann::json& j, HostScript& out, std::string& error);
  static bool Load(const std::string& path, HostScript& out, std::string& error);
};

}  // namespace platform
