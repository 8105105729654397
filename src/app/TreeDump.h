#pragma once
#include <nlohmann/json.hpp>

namespace app {

// The live tree of every loaded scene: objects with their active flags, world position, components and their
// fields (texts of UI elements among them).
nlohmann::json DumpTree();

}  // namespace app
