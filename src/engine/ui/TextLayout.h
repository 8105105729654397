#pragma once
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Font;
class TextMeasurer;

// A piece of one run on one line.
struct TextLayoutSpan {
  int run = 0;  // index into the runs laid out
  std::string text;
  float x = 0.0f;  // from the line's left end
  float width = 0.0f;
};

struct TextLayoutLine {
  std::vector<TextLayoutSpan> spans;
  float x = 0.0f;    // left end, from the rectangle's left edge
  float top = 0.0f;  // top, downwards from the rectangle's top edge
  float width = 0.0f;
  float height = 0.0f;  // line height of its largest font size (before line spacing)
  int fontSize = 0;     // its largest font size
};

struct TextLayoutResult {
  std::vector<TextLayoutLine> lines;
  float width = 0.0f;   // of the widest line
  float height = 0.0f;  // of all lines, line spacing included between them
};

struct TextLayoutSettings {
  const Font* font = nullptr;
  int baseFontSize = 14;     // line height of empty lines
  float wrapWidth = 0.0f;    // <= 0: lines break only at line breaks
  float lineSpacing = 1.0f;  // multiplies the distance between lines
  TextAnchor alignment = TextAnchor::UpperLeft;
  Vector2 area;              // width and height of the rectangle lines are aligned in
  bool truncate = false;     // drop lines that do not fit the area's height
};

// Breaks runs into lines (at line breaks, and when wrapping between words and between wide characters) and
// aligns them in the area.
TextLayoutResult LayoutText(const std::vector<TextRun>& runs, const TextLayoutSettings& settings,
                            const TextMeasurer& measurer);

}  // namespace engine
