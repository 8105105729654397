#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// A tap on the game's event buses: every emission can be reported here (bus name, event name, payload as JSON)
// so tools can record what happened (`maw --events FILE`). Costs one check per emission when nobody listens.
class EventTrace {
 public:
  using Sink = std::function<void(const std::string& bus, const std::string& event, const nlohmann::json& payload)>;
  static void SetSink(Sink sink);
  static bool active();
  static void Emit(const std::string& bus, const std::string& event, const nlohmann::json& payload);
};

}  // namespace engine
