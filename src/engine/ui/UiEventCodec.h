#pragma once
// Template form of widget events (include only in .cpp files that register event fields):
//   "onClick": [{"target": {"ref": "Path/In/Template", "component": "MyPanel"}, "method": "OnClose"}]
// "component" may be left out when the object has exactly one component with a method of that name.
#include <vector>

#include "engine/scene/FieldCodec.h"
#include "engine/ui/UiEvent.h"

namespace engine {

namespace detail {
// Resolves the persistent calls of a template; fails through the context when one names nothing.
void ReadUiPersistentCalls(const nlohmann::json& j, std::vector<UiPersistentCall>& calls, FieldReadContext& ctx);
// Calls whose target is gone are left out.
void WriteUiPersistentCalls(const std::vector<UiPersistentCall>& calls, nlohmann::json& out, FieldWriteContext& ctx);
}  // namespace detail

template <class... Args>
struct FieldCodec<UiEvent<Args...>> {
  static void Read(const nlohmann::json& j, UiEvent<Args...>& v, FieldReadContext& ctx) {
    detail::ReadUiPersistentCalls(j, v.persistentCalls(), ctx);
  }
  static void Write(const UiEvent<Args...>& v, nlohmann::json& out, FieldWriteContext& ctx) {
    detail::WriteUiPersistentCalls(v.persistentCalls(), out, ctx);
  }
};

}  // namespace engine
