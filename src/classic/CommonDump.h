#pragma once
#include <nlohmann/json_fwd.hpp>

namespace classic {

class Common;

// The run values of Common for tree dumps: every field by its name, the per-kind swallow lists as 12 counts and
// the loaded tables as row counts.
nlohmann::json CommonDump(const Common& common);

}  // namespace classic
