/*
 * Lays out JSON so that small values stay on one line and larger ones open up. Block first renders
 * a value flat with Inline and, if that is too wide, recurses into its members, each of which is
 * tested again. Num and Rounded prepare numbers so that equal values give equal text.
 */
#include "JsonText.h"

#include <cmath>
#include <cstdint>

namespace tools::levelgen {

namespace {

constexpr size_t kLineWidth = 140;

std::string Inline(const nlohmann::ordered_json& j) {
  if (j.is_object()) {
    if (j.empty()) return "{}";
    std::string out = "{";
    bool first = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
      out += (first ? "" : ", ") + nlohmann::ordered_json(it.key()).dump() + ": " + Inline(it.value());
      first = false;
    }
    return out + "}";
  }
  if (j.is_array()) {
    if (j.empty()) return "[]";
    std::string out = "[";
    for (size_t i = 0; i < j.size(); ++i) out += (i ? ", " : "") + Inline(j[i]);
    return out + "]";
  }
  return j.dump();
}

// used is the width of the key already on the line. At indent 2 after a key taking 8 columns, a
// value of up to 130 characters stays flat. The comma that may follow is not counted, and a long
// string or number is never split.
void Block(const nlohmann::ordered_json& j, size_t indent, size_t used, std::string& out) {
  std::string flat = Inline(j);
  if ((!j.is_object() && !j.is_array()) || indent + used + flat.size() <= kLineWidth) {
    out += flat;
    return;
  }
  std::string pad(indent + 2, ' ');
  if (j.is_object()) {
    out += "{\n";
    size_t n = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++n) {
      std::string key = nlohmann::ordered_json(it.key()).dump() + ": ";
      out += pad + key;
      Block(it.value(), indent + 2, key.size(), out);
      out += n + 1 < j.size() ? ",\n" : "\n";
    }
    out += std::string(indent, ' ') + "}";
  } else {
    out += "[\n";
    for (size_t i = 0; i < j.size(); ++i) {
      out += pad;
      Block(j[i], indent + 2, 0, out);
      out += i + 1 < j.size() ? ",\n" : "\n";
    }
    out += std::string(indent, ' ') + "]";
  }
}

}  // namespace

std::string ToText(const nlohmann::ordered_json& value) {
  std::string out;
  Block(value, 0, 0, out);
  return out + "\n";
}

double Rounded(double value, int decimals) {
  double scale = std::pow(10.0, decimals);
  double r = std::round(value * scale) / scale;
  // Negative zero equals 0, so -0.0004 at three decimals comes out as plain 0.
  return r == 0 ? 0.0 : r;
}

nlohmann::ordered_json Num(double value, int decimals) {
  double r = Rounded(value, decimals);
  // The bound keeps the cast well inside int64_t; larger whole values stay floating point.
  if (r == std::floor(r) && std::abs(r) < 1e9) return static_cast<int64_t>(r);
  return r;
}

}  // namespace tools::levelgen
