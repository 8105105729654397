#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace tools::levelgen {

// JSON text for checked-in content: objects and arrays that fit on one line stay on it, larger ones open up
// with two-space indents; keys keep their insertion order. Ends with a newline.
std::string ToText(const nlohmann::ordered_json& value);

// A number rounded to a number of decimals, with -0 written as 0.
double Rounded(double value, int decimals);
// The rounded number as JSON: whole numbers are written without a fraction ("2", not "2.0").
nlohmann::ordered_json Num(double value, int decimals);

}  // namespace tools::levelgen
