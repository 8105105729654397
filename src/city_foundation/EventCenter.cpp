/*
 * Holds the parts of the event bus that need no payload type.
 */
#include "city_foundation/EventCenter.h"

#include "engine/core/Log.h"
#include "engine/math/Vector2.h"
#include "engine/scene/FieldCodec.h"

namespace City {

// Writes a vector as a two-element array, x first.
template <>
nlohmann::json TracePayload<engine::Vector2>(const engine::Vector2& v) {
  return {engine::detail::ShortestFloat(v.x), engine::detail::ShortestFloat(v.y)};
}

void EventCenter::EventTrigger(const std::string& name) {
  if (engine::EventTrace::active()) engine::EventTrace::Emit("city", name, nullptr);
  // Looks up listeners without payload; a name whose listeners take one gets the error line and no
  // call, though the trace is already written.
  Call<>(name);
}

std::map<std::string, int> EventCenter::ListenerCounts() const {
  std::map<std::string, int> out;
  for (const auto& [name, entry] : eventDic) out[name] = static_cast<int>(entry->Count());
  return out;
}

void EventCenter::WrongKind(const std::string& name) {
  engine::Debug::LogError("EventCenter: \"" + name + "\" is used with another payload kind than its listeners");
}

}  // namespace City
