/*
 * Splits a query at '&', then at the first '=', and only then decodes the pieces, so an escaped
 * "%26" or "%3D" stays inside its value. Unknown names pass through as arguments. The list holds
 * no program name, so a caller must put one first for ParseOptions, whose parser takes argv[0] as
 * the name.
 */
#include "app/QueryOptions.h"

#include <algorithm>
#include <array>

namespace app {

namespace {
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The switches of the command line (options without a value).
bool IsSwitch(const std::string& name) { return name == "headless"; }

bool SwitchValue(const std::string& name, const std::string& value, bool& on, std::string& error) {
  static constexpr std::array<std::string_view, 4> kOn{"", "1", "true", "yes"};
  static constexpr std::array<std::string_view, 3> kOff{"0", "false", "no"};
  if (std::find(kOn.begin(), kOn.end(), value) != kOn.end()) {
    on = true;
  } else if (std::find(kOff.begin(), kOff.end(), value) != kOff.end()) {
    on = false;
  } else {
    error = name + ": expected 1 or 0, got '" + value + "'";
    return false;
  }
  return true;
}
}  // namespace

bool DecodeQueryPart(std::string_view part, std::string& out) {
  out.clear();
  for (size_t i = 0; i < part.size(); ++i) {
    char c = part[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%') {
      // Both digits must lie inside the part: "%4" has size 2, so 0 + 2 >= 2 refuses it. "%41"
      // passes and gives 4 * 16 + 1 = 65, 'A'.
      if (i + 2 >= part.size()) return false;
      int hi = HexValue(part[i + 1]);
      int lo = HexValue(part[i + 2]);
      if (hi < 0 || lo < 0) return false;
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      out += c;
    }
  }
  return true;
}

bool QueryToArguments(std::string_view query, std::vector<std::string>& out, std::string& error) {
  out.clear();
  if (!query.empty() && query.front() == '?') query.remove_prefix(1);
  while (!query.empty()) {
    size_t amp = query.find('&');
    std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    // Skips the empty pieces of "a=1&&b=2".
    if (pair.empty()) continue;
    size_t eq = pair.find('=');
    std::string name, value;
    if (!DecodeQueryPart(pair.substr(0, eq), name) ||
        (eq != std::string_view::npos && !DecodeQueryPart(pair.substr(eq + 1), value))) {
      error = "the page address has a broken %-escape in '" + std::string(pair) + "'";
      return false;
    }
    if (IsSwitch(name)) {
      bool on = false;
      if (!SwitchValue(name, value, on, error)) return false;
      // Off adds nothing, because headless is already false by default.
      if (on) out.push_back("--" + name);
      continue;
    }
    out.push_back("--" + name);
    // "scene=" passes an empty argument after the name; "scene" passes the name alone.
    if (eq != std::string_view::npos) out.push_back(value);
  }
  return true;
}

}  // namespace app
