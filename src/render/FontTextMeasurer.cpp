/*
 * Measures with the glyph cache's whole-pixel metrics and scales the result to the requested size,
 * using the approximate measurer when the font cannot be read.
 */
#include "render/FontTextMeasurer.h"

#include "render/GlyphCache.h"

namespace render {

// Sizes above the cache's largest pixel size are measured there and scaled.
float FontTextMeasurer::Width(std::string_view utf8, const engine::Font* font, int fontSize, bool bold, bool italic) const {
  if (fontSize <= 0) return 0.0f;
  const GlyphCache::Face* face = glyphs_->GetFace(font, fontSize, bold, italic);
  if (!face) return fallback_.Width(utf8, font, fontSize, bold, italic);
  // GetFace clamps the size to 4..256, so 512 is measured at 256 and doubled, and 2 at 4 and
  // halved.
  float scale = static_cast<float>(fontSize) / static_cast<float>(face->pixelSize);
  return static_cast<float>(glyphs_->MeasureWidth(*face, utf8)) * scale;
}

float FontTextMeasurer::LineHeight(const engine::Font* font, int fontSize) const {
  if (fontSize <= 0) return 0.0f;
  const GlyphCache::Face* face = glyphs_->GetFace(font, fontSize, false, false);
  if (!face) return fallback_.LineHeight(font, fontSize);
  float scale = static_cast<float>(fontSize) / static_cast<float>(face->pixelSize);
  return static_cast<float>(face->lineSkip) * scale;
}

}  // namespace render
