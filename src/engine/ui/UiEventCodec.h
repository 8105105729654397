#pragma once
// Template form of widget events (include only in .cpp files that register event fields):
//   "onClick": [{"target": {"ref": "Path/In/Template", "component": "MyPanel"}, "method": "OnClose"}]
// "component" may be left out when the object has exactly one component with a method of that name.
#include <string>

#include "engine/scene/FieldCodec.h"
#include "engine/ui/UiEvent.h"

namespace engine {

namespace detail {
// Resolves one persistent call of a template; fails through the context when it names nothing.
UiPersistentCall ReadUiPersistentCall(const nlohmann::json& j, FieldReadContext& ctx);
nlohmann::json WriteUiPersistentCall(const UiPersistentCall& call, FieldWriteContext& ctx);
}  // namespace detail

template <class... Args>
struct FieldCodec<UiEvent<Args...>> {
  static void Read(const nlohmann::json& j, UiEvent<Args...>& v, FieldReadContext& ctx) {
    v.persistentCalls().clear();
    if (j.is_null()) return;
    if (!j.is_array()) ctx.Fail("expected a list of calls [{\"target\": {\"ref\": path}, \"method\": name}]");
    for (const auto& call : j) v.persistentCalls().push_back(detail::ReadUiPersistentCall(call, ctx));
  }
  static nlohmann::json Write(const UiEvent<Args...>& v, FieldWriteContext& ctx) {
    nlohmann::json a = nlohmann::json::array();
    for (const UiPersistentCall& call : v.persistentCalls()) {
      if (call.target) a.push_back(detail::WriteUiPersistentCall(call, ctx));
    }
    return a;
  }
};

}  // namespace engine
