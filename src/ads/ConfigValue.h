#pragma once
#include <optional>
#include <string>

namespace nimb {

// Conversions of a configuration value's text (ValueText) for the typed getters; none when it does not convert.
// Whole numbers only for int ("30", "-1"; not "30.5" or "abc"), plain numbers for float, and for bool "true" or
// "false" in any letter case ("True"; not "1").
std::optional<int> ParseConfigInt(const std::string& text);
std::optional<float> ParseConfigFloat(const std::string& text);
std::optional<bool> ParseConfigBool(const std::string& text);

}  // namespace nimb
