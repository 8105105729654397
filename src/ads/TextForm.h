#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace nimb {

// How the layer writes values into its log lines: numbers in their shortest form ("30", "0.7", "-1"), booleans
// as "True"/"False".
std::string Num(double value);
std::string Num(float value);
std::string Num(int value);
std::string Num(long value);
std::string Num(long long value);
std::string Bool(bool value);
// A configuration value's text: a JSON text's content, a number as above, a boolean as above, null as "",
// anything else its JSON text.
std::string ValueText(const nlohmann::json& value);

}  // namespace nimb
