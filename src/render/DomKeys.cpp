/*
 * Maps browser key names to engine keys by trying rules in order: typed letter, physical letter,
 * digit, function key, then a table of names. The first rule that applies decides.
 */
#include "render/DomKeys.h"

namespace render {

using engine::KeyCode;

namespace {

// Relies on the engine's letters, digits and function keys each having consecutive values.
KeyCode Offset(KeyCode first, int by) { return static_cast<KeyCode>(static_cast<int>(first) + by); }

KeyCode Letter(char c) {
  if (c >= 'a' && c <= 'z') return Offset(KeyCode::A, c - 'a');
  if (c >= 'A' && c <= 'Z') return Offset(KeyCode::A, c - 'A');
  return KeyCode::None;
}

struct Named {
  std::string_view code;
  KeyCode key;
};

constexpr Named kNamed[] = {
    {"Space", KeyCode::Space},           {"Enter", KeyCode::Return},         {"NumpadEnter", KeyCode::Return},
    {"Escape", KeyCode::Escape},         {"Backspace", KeyCode::Backspace},  {"Tab", KeyCode::Tab},
    {"Delete", KeyCode::Delete},         {"ArrowUp", KeyCode::UpArrow},      {"ArrowDown", KeyCode::DownArrow},
    {"ArrowLeft", KeyCode::LeftArrow},   {"ArrowRight", KeyCode::RightArrow}, {"ShiftLeft", KeyCode::LeftShift},
    {"ShiftRight", KeyCode::RightShift}, {"ControlLeft", KeyCode::LeftControl},
    {"ControlRight", KeyCode::RightControl}, {"AltLeft", KeyCode::LeftAlt}, {"AltRight", KeyCode::RightAlt},
    // A phone browser's back gesture can arrive as the browser's back key.
    {"BrowserBack", KeyCode::Escape},
};

}  // namespace

KeyCode MapDomKey(std::string_view code, std::string_view key) {
  if (key.size() == 1 && Letter(key[0]) != KeyCode::None) return Letter(key[0]);
  // Reached when `key` is not a single Latin letter, as on a Cyrillic layout, so the physical
  // position decides.
  if (code.size() == 4 && code.substr(0, 3) == "Key") return Letter(code[3]);
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
    return Offset(KeyCode::Alpha0, code[5] - '0');
  if ((code.size() == 2 || code.size() == 3) && code[0] == 'F') {
    int n = 0;
    // A non-digit drives n negative and a later digit cannot bring it back into range: "Fn" gives
    // -100 and is refused, while "F12" goes 1, then 12.
    for (char c : code.substr(1)) n = c >= '0' && c <= '9' ? n * 10 + (c - '0') : -100;
    if (n >= 1 && n <= 12) return Offset(KeyCode::F1, n - 1);
  }
  for (const Named& k : kNamed)
    if (code == k.code) return k.key;
  return KeyCode::None;
}

}  // namespace render
