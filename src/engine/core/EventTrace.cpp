/*
 * Keeps one process-wide sink, created on first use, and hands each emission to it; setting an
 * empty sink turns reporting off.
 */
#include "engine/core/EventTrace.h"

namespace engine {

namespace {
EventTrace::Sink& TheSink() {
  static EventTrace::Sink sink;
  return sink;
}
}  // namespace

void EventTrace::SetSink(Sink sink) { TheSink() = std::move(sink); }
bool EventTrace::active() { return static_cast<bool>(TheSink()); }
void EventTrace::Emit(const std::string& bus, const std::string& event, const nlohmann::json& payload) {
  if (TheSink()) TheSink()(bus, event, payload);
}

}  // namespace engine
