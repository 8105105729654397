#pragma once
#include <string>
#include <vector>

namespace mediagen {

// A line of text rendered as a coverage mask with stb_truetype.
struct TextMask {
  int width = 0, height = 0;
  std::vector<float> cov;  // width * height, rows top to bottom
  // The layout box (pen advance by ascent to descent) inside the mask, in mask pixels.
  double boxX = 0, boxY = 0, boxW = 0, boxH = 0;
};

struct TextStyle {
  std::string fontPath;
  double size = 32;          // pixel height from ascent to descent
  double letterSpacing = 0;  // extra pixels after each character
  double maxWidth = 0;       // > 0: the size shrinks until the line fits
  int padding = 0;           // clear pixels around the box (room for outlines)
};

// Throws MediagenError when the font cannot be read or a character has no glyph in it.
TextMask RenderText(const std::string& utf8, const TextStyle& style);

// Grows the mask's ink by radius pixels (outlines, fake bold), with a soft edge.
std::vector<float> Dilate(const std::vector<float>& mask, int w, int h, double radius);

}  // namespace mediagen
