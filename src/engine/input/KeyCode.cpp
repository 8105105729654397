/*
 * Converts between key names and KeyCode values. A table holds the named keys and their aliases,
 * while letters, digits and function keys are computed as offsets from the first of their range,
 * so those enum values must stay consecutive. Parsing ignores case, and a name that KeyCodeName
 * gives for a supported key parses back to that key.
 */
#include "engine/input/KeyCode.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

namespace engine {

namespace {
struct Named {
  const char* name;
  KeyCode key;
};
// Order matters where a key has two names: parsing accepts both, but KeyCodeName returns the first
// match, so "return" must precede "enter" to be the one reported.
constexpr Named kNames[] = {
    {"space", KeyCode::Space},       {"return", KeyCode::Return},         {"enter", KeyCode::Return},
    {"escape", KeyCode::Escape},     {"esc", KeyCode::Escape},            {"backspace", KeyCode::Backspace},
    {"tab", KeyCode::Tab},           {"delete", KeyCode::Delete},         {"up", KeyCode::UpArrow},
    {"down", KeyCode::DownArrow},    {"left", KeyCode::LeftArrow},        {"right", KeyCode::RightArrow},
    {"leftshift", KeyCode::LeftShift}, {"rightshift", KeyCode::RightShift}, {"leftcontrol", KeyCode::LeftControl},
    {"rightcontrol", KeyCode::RightControl}, {"leftalt", KeyCode::LeftAlt}, {"rightalt", KeyCode::RightAlt},
    {"mouse0", KeyCode::Mouse0},     {"mouse1", KeyCode::Mouse1},         {"mouse2", KeyCode::Mouse2},
};
}  // namespace

KeyCode ParseKeyCode(const std::string& name) {
  std::string n = name;
  // The unsigned char parameter keeps tolower defined for bytes above 127.
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const Named& k : kNames)
    if (n == k.name) return k.key;
  if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z')
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (n[0] - 'a'));
  if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (n[0] - '0'));
  // A lone "f" has already been taken as the letter. For "f12" the value goes 1, then 1 * 10 + 2 =
  // 12, giving F1 + 11; "f13" is refused in the loop, and "f0" falls through to None.
  if (n.size() >= 2 && n[0] == 'f') {
    int f = 0;
    for (size_t i = 1; i < n.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(n[i]))) return KeyCode::None;
      f = f * 10 + (n[i] - '0');
      if (f > 12) return KeyCode::None;  // and no overflow on a long run of digits
    }
    if (f >= 1 && f <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + f - 1);
  }
  return KeyCode::None;
}

// Returns static text that the caller must not free, and "none" for a key in neither the ranges
// nor the table.
const char* KeyCodeName(KeyCode key) {
  static const char* letters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                  "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
  static const char* digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  static const char* fkeys[] = {"f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12"};
  int k = static_cast<int>(key);
  if (key >= KeyCode::A && key <= KeyCode::Z) return letters[k - static_cast<int>(KeyCode::A)];
  if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9) return digits[k - static_cast<int>(KeyCode::Alpha0)];
  if (key >= KeyCode::F1 && key <= KeyCode::F12) return fkeys[k - static_cast<int>(KeyCode::F1)];
  for (const Named& n : kNames)
    if (n.key == key) return n.name;
  return "none";
}

}  // namespace engine
