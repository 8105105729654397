/*
 * Keeps hooks and dump sections in maps keyed by name, so registering a name again replaces the
 * earlier entry. The maps are function-local statics, created on first use, because areas register
 * from static initialisers whose order across files is not fixed.
 */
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

// The hooks in name order, kept beside the map so the per-frame walk allocates nothing.
std::vector<const SessionHook*>& Ordered() {
  static std::vector<const SessionHook*> ordered;
  return ordered;
}
}  // namespace

void SessionHooks::Register(SessionHook hook) {
  std::string name = hook.name;
  Hooks()[name] = std::move(hook);
  Ordered().clear();
  // Rebuilt in full since a new name may sort before the others. Map nodes do not move, so the
  // stored pointers stay valid.
  for (auto& [key, h] : Hooks()) Ordered().push_back(&h);
}

const std::vector<const SessionHook*>& SessionHooks::all() { return Ordered(); }

void DumpSections::Register(const std::string& key, Writer writer) { Sections()[key] = std::move(writer); }

void DumpSections::WriteInto(nlohmann::json& tree) {
  for (auto& [key, writer] : Sections()) {
    try {
      tree[key] = writer();
    } catch (const std::exception& e) {
      // A writer that throws costs only its own section; the message takes its place.
      tree[key] = std::string("<unreadable: ") + e.what() + ">";
    }
  }
}

}  // namespace app
