#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {

class Font;

// Text metrics for layout. Headless an approximation is used so texts have preferred sizes and wrap; the
// desktop back end installs one with the real font metrics. Sizes are in canvas units at a font size in the
// same units (a 40 text is 40 units tall per em).
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Advance width of a piece of one line (no line breaks).
  virtual float Width(std::string_view utf8, const Font* font, int fontSize, bool bold, bool italic) const = 0;
  // Distance between the baselines of two lines at line spacing 1.
  virtual float LineHeight(const Font* font, int fontSize) const = 0;

  static const TextMeasurer& Current();
  // Used from now on; null puts the headless approximation back.
  static void Install(std::shared_ptr<TextMeasurer> measurer);
  // Changes on every Install, so cached layouts know to redo themselves.
  static uint64_t generation();
};

// Headless metrics: wide characters (CJK, full-width forms) one em, narrow ones 0.55 em (bold 0.6), spaces
// 0.3 em; lines 1.15 em apart.
class ApproximateTextMeasurer : public TextMeasurer {
 public:
  float Width(std::string_view utf8, const Font* font, int fontSize, bool bold, bool italic) const override;
  float LineHeight(const Font* font, int fontSize) const override;
  // Em width of one code point.
  static float EmWidth(uint32_t codepoint, bool bold);
};

// Next code point of UTF-8 text from byte i (advanced past it); malformed bytes read as U+FFFD.
uint32_t NextCodepoint(std::string_view s, size_t& i);
// East Asian wide characters and other places a line may break between any two characters.
bool IsWideCodepoint(uint32_t cp);

}  // namespace engine
