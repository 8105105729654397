#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// A piece of text in one style.
struct TextRun {
  std::string text;
  Color color;
  int fontSize = 14;
  bool bold = false;
  bool italic = false;
  bool operator==(const TextRun& o) const {
    return text == o.text && color == o.color && fontSize == o.fontSize && bold == o.bold && italic == o.italic;
  }
};

struct TextStyle {
  Color color;
  int fontSize = 14;
  bool bold = false;
  bool italic = false;
};

// Splits a text into runs of one style. With richText the tags <color=#RRGGBB>, <color=#RRGGBBAA>,
// <color=name>, <size=N>, <b> and <i> (and their closing tags) change the style; they nest. A tag that is
// malformed, unknown or closes nothing open stays in the text as written; tags left open run to the end.
std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base, bool richText = true);
// The text without its tags.
std::string StripRichText(std::string_view text);
// Colour names the <color> tag knows (red, green, blue, white, black, yellow, cyan, magenta, grey, orange...).
bool ColorFromName(std::string_view name, Color& out);

}  // namespace engine
