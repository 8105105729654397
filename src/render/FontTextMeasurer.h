#pragma once
#include <memory>

#include "engine/ui/TextMeasurer.h"

namespace render {

class GlyphCache;

// Real font metrics for UI layout: widths and line heights from the glyph cache at the font size in canvas
// units, so what the UI lays out is what the renderer draws (the same on the desktop and in the browser).
class FontTextMeasurer final : public engine::TextMeasurer {
 public:
  explicit FontTextMeasurer(std::shared_ptr<GlyphCache> glyphs) : glyphs_(std::move(glyphs)) {}
  float Width(std::string_view utf8, const engine::Font* font, int fontSize, bool bold, bool italic) const override;
  float LineHeight(const engine::Font* font, int fontSize) const override;

 private:
  std::shared_ptr<GlyphCache> glyphs_;
  engine::ApproximateTextMeasurer fallback_;
};

}  // namespace render
