#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Options.h"

namespace app {

// What a game area adds to a maw session: it applies its own options once the engine and the preferences
// exist (before the start scene loads), acts before each frame, and ends with the run. Areas register one hook
// each from their own file in src/app/areas (a static initialiser of the executable, so it is never dropped).
struct SessionHook {
  std::string name;
  // False with a message for the user: the run stops with exit code 2 (bad option) before the first frame.
  std::function<bool(const Options&, std::string& error)> start;
  std::function<void()> beforeFrame;
  // Before the tree dump is written; false with a message when an output of the area could not be written.
  std::function<bool(std::string& error)> finish;
};

class SessionHooks {
 public:
  static void Register(SessionHook hook);
  // In name order, so every run calls them alike.
  static const std::vector<const SessionHook*>& all();
};

// Top-level sections of --dump-tree beside "scenes" ("classic", "city"): each fills its key with the run's or
// match's values.
class DumpSections {
 public:
  using Writer = std::function<nlohmann::json()>;
  static void Register(const std::string& key, Writer writer);
  static void WriteInto(nlohmann::json& tree);
};

}  // namespace app
