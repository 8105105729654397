/*
 * Strict text-to-value conversions: each parser trims blanks first, then accepts the text only as
 * a whole, so a partly numeric value gives none rather than a shortened number.
 */
#include "ads/ConfigValue.h"

#include <charconv>
#include <cmath>

namespace nimb {

namespace {
std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}
}  // namespace

std::optional<int> ParseConfigInt(const std::string& text) {
  std::string t = Trim(text);
  // from_chars takes a minus sign but no plus, so one leading plus is dropped: "+30" gives 30.
  if (!t.empty() && t[0] == '+') t.erase(0, 1);
  int v = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  // The end pointer catches trailing text: "30.5" stops at the point. A number beyond int's range
  // fails through ec.
  if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
  return v;
}

std::optional<float> ParseConfigFloat(const std::string& text) {
  std::string t = Trim(text);
  if (!t.empty() && t[0] == '+') t.erase(0, 1);
  float v = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  // from_chars also reads "inf" and "nan", which isfinite turns away.
  if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<bool> ParseConfigBool(const std::string& text) {
  std::string t = Trim(text);
  for (char& c : t)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (t == "true") return true;
  if (t == "false") return false;
  return std::nullopt;
}

}  // namespace nimb
