#pragma once
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace platform {

// One stored preference. The alternative held is the value's type, kept as it was set.
using PrefValue = std::variant<int, float, std::string>;
// Ordered by key; std::less<> lets string_view keys look entries up without a copy.
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

}  // namespace platform
