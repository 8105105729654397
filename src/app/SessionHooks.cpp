#include "app/SessionHooks.h"

#include <map>

namespace app {

namespace {
std::map<std::string, SessionHook>& Hooks() {
  static std::map<std::string, SessionHook> hooks;
  return hooks;
}
std::map<std::string, DumpSections::Writer>& Sections() {
  static std::map<std::string, DumpSections::Writer> sections;
  return sections;
}
}  // namespace

void SessionHooks::Register(SessionHook hook) {
  std::string name = hook.name;
  Hooks()[name] = std::move(hook);
}

std::vector<const SessionHook*> SessionHooks::all() {
  std::vector<const SessionHook*> out;
  for (auto& [name, hook] : Hooks()) out.push_back(&hook);
  return out;
}

void DumpSections::Register(const std::string& key, Writer writer) { Sections()[key] = std::move(writer); }

void DumpSections::WriteInto(nlohmann::json& tree) {
  for (auto& [key, writer] : Sections()) {
    try {
      tree[key] = writer();
    } catch (const std::exception& e) {
      tree[key] = std::string("<unreadable: ") + e.what() + ">";
    }
  }
}

}  // namespace app
