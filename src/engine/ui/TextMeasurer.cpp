/*
 * Supplies the text metrics used by layout, and the UTF-8 decoding they need. One shared slot
 * holds the installed measurer and Current falls back to the approximation while it is empty; a
 * counter beside it lets caches notice a replacement.
 */
#include "engine/ui/TextMeasurer.h"

namespace engine {

namespace {
std::shared_ptr<TextMeasurer>& Installed() {
  static std::shared_ptr<TextMeasurer> m;
  return m;
}
uint64_t& Generation() {
  static uint64_t g = 1;
  return g;
}
}  // namespace

// The reference is meant for immediate use: Install drops the slot's ownership of the previous
// measurer, which may destroy it.
const TextMeasurer& TextMeasurer::Current() {
  static const ApproximateTextMeasurer approximate;
  const auto& m = Installed();
  return m ? *m : static_cast<const TextMeasurer&>(approximate);
}

void TextMeasurer::Install(std::shared_ptr<TextMeasurer> measurer) {
  Installed() = std::move(measurer);
  ++Generation();
}

uint64_t TextMeasurer::generation() { return Generation(); }

// Needs i below the size, as the first byte is read unchecked. The lead byte gives the number of
// continuation bytes, each adding six bits: C3 A9 gives 3, then 3 * 64 + 41 = 233, which is
// U+00E9.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
  if (extra <= 0) {
    ++i;
    return extra == 0 ? c : 0xFFFD;
  }
  if (i + static_cast<size_t>(extra) >= s.size()) {  // cut short at the end
    i = s.size();
    return 0xFFFD;
  }
  uint32_t cp = c & (0x3Fu >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char cc = byte(i + static_cast<size_t>(k));
    if ((cc & 0xC0) != 0x80) {
      // Stops on the offending byte instead of past it, so a valid character right after a broken
      // sequence is still read.
      i += static_cast<size_t>(k);
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

bool IsWideCodepoint(uint32_t cp) {
  return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7A3) ||
         (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
         (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x1F300 && cp <= 0x1FAFF) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

float ApproximateTextMeasurer::EmWidth(uint32_t cp, bool bold) {
  if (cp == ' ' || cp == '\t') return 0.3f;
  if (IsWideCodepoint(cp)) return 1.0f;
  return bold ? 0.6f : 0.55f;
}

float ApproximateTextMeasurer::Width(std::string_view utf8, const Font*, int fontSize, bool bold, bool) const {
  // Two narrow letters at size 40 measure 2 * 0.55 * 40 = 44, or 48 in bold.
  float em = 0.0f;
  for (size_t i = 0; i < utf8.size();) em += EmWidth(NextCodepoint(utf8, i), bold);
  return em * static_cast<float>(fontSize);
}

float ApproximateTextMeasurer::LineHeight(const Font*, int fontSize) const {
  return 1.15f * static_cast<float>(fontSize);
}

}  // namespace engine
