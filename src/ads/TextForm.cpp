/*
 * Turns numbers, booleans and JSON values into text, with ValueText choosing by JSON type and
 * handing booleans and floats on to Bool and Num.
 */
#include "ads/TextForm.h"

#include <charconv>

namespace nimb {

namespace {
template <class F>
std::string Shortest(F value) {
  // The longest shortest form of a double, such as -1.7976931348623157e+308, takes 24 characters,
  // so the conversion cannot run out of room.
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}
}  // namespace

std::string Num(double value) { return Shortest(value); }
std::string Num(float value) { return Shortest(value); }
std::string Num(int value) { return std::to_string(value); }
std::string Num(long value) { return std::to_string(value); }
std::string Num(long long value) { return std::to_string(value); }
std::string Bool(bool value) { return value ? "True" : "False"; }

std::string ValueText(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return Bool(value.get<bool>());
  if (value.is_number_integer()) return value.dump();
  if (value.is_number_float()) return Num(value.get<double>());
  if (value.is_null()) return "";
  return value.dump();
}

}  // namespace nimb
