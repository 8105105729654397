/*
 * Keeps the table of methods that templates can name and converts wired calls between JSON and
 * UiPersistentCall. Reading resolves the target object and component and checks that the method
 * exists, but stores only its name; each invocation looks the method up again through
 * UiMethods::Find.
 */
#include "engine/ui/UiEvent.h"

#include <map>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiEventCodec.h"

namespace engine {

namespace {
std::unordered_map<std::type_index, std::map<std::string, UiMethods::Fn>>& Table() {
  static std::unordered_map<std::type_index, std::map<std::string, UiMethods::Fn>> table;
  return table;
}

// The pointer stays valid when more methods are registered, since neither map moves its elements
// on insertion.
const UiMethods::Fn* FindIn(std::type_index type, const std::string& name) {
  auto it = Table().find(type);
  if (it == Table().end()) return nullptr;
  auto m = it->second.find(name);
  return m == it->second.end() ? nullptr : &m->second;
}
}  // namespace

// Registering the same type and name again replaces the earlier function.
void UiMethods::Register(std::type_index type, const std::string& name, Fn fn) { Table()[type][name] = std::move(fn); }

const UiMethods::Fn* UiMethods::Find(const Component& target, const std::string& name) {
  // The exact type is tried first, so methods are found even for a class the ComponentRegistry
  // does not know.
  if (const Fn* f = FindIn(std::type_index(typeid(target)), name)) return f;
  // Registered base classes, most derived first.
  const ComponentClass* cls = ComponentRegistry::instance().ClassOf(target);
  while (cls) {
    if (const Fn* f = FindIn(cls->type, name)) return f;
    // A base of void marks the end of the chain; a base that is not registered ends it too.
    cls = cls->base == std::type_index(typeid(void)) ? nullptr : ComponentRegistry::instance().Find(cls->base);
  }
  return nullptr;
}

namespace detail {

void ReportUiListenerError(const char* what) { Debug::LogError(std::string("UI event listener failed: ") + what); }

// A target that is gone is skipped silently, as widgets may outlive what they call; an unknown
// method is logged. Exceptions from the method pass through to UiEvent::Invoke, which catches
// them.
bool InvokeUiMethod(Component* target, const std::string& method) {
  if (!target) return false;
  const UiMethods::Fn* fn = UiMethods::Find(*target, method);
  if (!fn) {
    Debug::LogWarning("UI event: no method '" + method + "' on " + target->typeName() + " of '" +
                      target->gameObject()->path() + "'");
    return false;
  }
  (*fn)(*target);
  return true;
}

namespace {
// Each check relies on ctx.Fail not returning, because the lines after it use the value just
// checked.
UiPersistentCall ReadUiPersistentCall(const nlohmann::json& j, FieldReadContext& ctx) {
  if (!j.is_object() || !j.contains("target") || !j.contains("method") || !j["method"].is_string())
    ctx.Fail("a call needs \"target\" and \"method\"");
  std::string method = j["method"].get<std::string>();
  const nlohmann::json& t = j["target"];
  GameObject* go = ctx.ResolveObject(t);
  if (!go) ctx.Fail("the call target " + t.dump() + " names no object");
  Component* target = nullptr;
  if (t.is_object() && t.contains("component") && t["component"].is_string()) {
    target = FindComponentByTypeName(go, t["component"].get<std::string>());
    if (!target) ctx.Fail("the call target " + t.dump() + " has no such component");
    if (!UiMethods::Find(*target, method)) ctx.Fail("no UI method '" + method + "' on " + target->typeName());
  } else {
    // Without a "component" string, the first component in the object's order that has the method
    // is taken.
    for (Component* c : go->components()) {
      if (UiMethods::Find(*c, method)) {
        target = c;
        break;
      }
    }
    if (!target) ctx.Fail("no component of the call target " + t.dump() + " has a UI method '" + method + "'");
  }
  return {Ref<Component>(target), method};
}

nlohmann::json WriteUiPersistentCall(const UiPersistentCall& call, FieldWriteContext& ctx) {
  nlohmann::json t = ctx.ObjectRef(call.target->gameObject());
  // Naming the component makes reading pick this one again, even if an earlier component on the
  // object has a method of the same name.
  if (t.is_object()) t["component"] = RegisteredTypeName(*call.target);
  return {{"target", t}, {"method", call.method}};
}
}  // namespace

void ReadUiPersistentCalls(const nlohmann::json& j, std::vector<UiPersistentCall>& calls, FieldReadContext& ctx) {
  // Replaces the wired calls instead of adding to them, so null leaves none. List order is kept,
  // and it is the order of invocation.
  calls.clear();
  if (j.is_null()) return;
  if (!j.is_array()) ctx.Fail("expected a list of calls [{\"target\": {\"ref\": path}, \"method\": name}]");
  for (const auto& call : j) calls.push_back(ReadUiPersistentCall(call, ctx));
}

void WriteUiPersistentCalls(const std::vector<UiPersistentCall>& calls, nlohmann::json& out, FieldWriteContext& ctx) {
  nlohmann::json a = nlohmann::json::array();
  for (const UiPersistentCall& call : calls) {
    // WriteUiPersistentCall dereferences the target, so this check has to come first. With no live
    // targets the result is an empty array, which reads back as no calls.
    if (call.target) a.push_back(WriteUiPersistentCall(call, ctx));
  }
  out = std::move(a);
}

}  // namespace detail
}  // namespace engine
