#pragma once
#include <string>
#include <vector>

namespace screens {

// A shown text that does not fit: what it says, where it is, and by how much it misses.
struct TextMisfit {
  std::string path;   // the text's object in the scene
  std::string text;   // its plain text
  std::string what;   // e.g. "23 px past the right edge of its box"
};

// Every text the UI draws this frame (the renderer's own draw list), laid out with the measurer the renderer
// draws with, checked against its own rectangle and, on screen canvases, against the screen of the given pixel
// size. A glyph's box is its advance times the font size (the em square), so tight boxes around a line pass.
// Texts that lose lines to their rectangle's height count as well.
std::vector<TextMisfit> FindTextMisfits(int screenWidth, int screenHeight);

// Shown texts with Chinese characters in them, but for the given fixed texts (exact matches or, for a text
// ending in '*', prefixes): what an English picture must not show.
std::vector<TextMisfit> FindChineseTexts(const std::vector<std::string>& allowed);

}  // namespace screens
