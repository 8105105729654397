#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// Every call the game makes into a phone host (the mini-game host, the Android bridge) can be written out as
// {"frame", "time" (unscaled seconds), "host", "method", "args"} (`maw --host-calls FILE`).
class HostCalls {
 public:
  using Sink = std::function<void(const nlohmann::json& line)>;
  static void SetSink(Sink sink);
  static void Record(const std::string& host, const std::string& method, nlohmann::json args = nullptr);
};

}  // namespace platform
