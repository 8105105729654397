/*
 * Stamps each host call with the engine's frame and time and hands it as JSON to one process-wide
 * sink. Without a sink, Record returns before building anything.
 */
#include "platform/HostCalls.h"

#include "engine/core/Engine.h"

namespace platform {

namespace {
HostCalls::Sink& Installed() {
  static HostCalls::Sink sink;
  return sink;
}
}  // namespace

void HostCalls::SetSink(Sink sink) { Installed() = std::move(sink); }

void HostCalls::Record(const std::string& host, const std::string& method, nlohmann::json args) {
  if (!Installed()) return;
  engine::Engine* e = engine::Engine::currentOrNull();
  // Calls made while no engine exists are still recorded, with frame and time 0.
  nlohmann::json line = {{"frame", e ? e->time().frameCount : 0},
                         {"time", e ? e->time().unscaledTime : 0.0},
                         {"host", host},
                         {"method", method},
                         {"args", std::move(args)}};
  Installed()(line);
}

}  // namespace platform
