/*
 * Opens fonts, measures their glyphs and packs glyph images into shared atlas pages. GetFace
 * yields a face for a font, size and style; GetGlyph fills that face's glyphs on demand, metrics
 * first and the image only when asked. Measuring therefore never rasterises, and a cache made
 * without textures makes no GL calls. With textures, the GL context must be current for
 * construction, drawing lookups and destruction.
 */
#include "render/GlyphCache.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/resources/Font.h"
#include "engine/ui/TextMeasurer.h"
#include "render/Gl.h"

namespace render {

// One font file: stb_truetype reads straight from the engine font's bytes, which it keeps alive.
struct GlyphCache::FontFile {
  // Also stops the font's address from being reused while fontIndex_ is keyed by it. This works
  // only for a font owned by a shared_ptr.
  std::shared_ptr<engine::Font> keep;
  stbtt_fontinfo info{};
  // The same font without its GPOS table: kerning comes from the kern table alone, as hinted text engines
  // read it, so layouts keep the widths they had.
  stbtt_fontinfo kernInfo{};
  bool kerning = false;
  int ascent = 0, descent = 0, lineGap = 0;  // font units
};

GlyphCache::GlyphCache(bool withTextures) : withTextures_(withTextures) {
  if (withTextures_) {
    // The first page starts with an opaque white 4 x 4 block (see whiteTexture()).
    int page = 0, x = 0, y = 0;
    // On an empty cache this creates page 0 and puts the block at its first position, before any
    // glyph.
    Place(4, 4, page, x, y);
    const std::vector<uint8_t> white(4 * 4 * 4, 255);
    glBindTexture(GL_TEXTURE_2D, pages_[0].texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
  }
}

GlyphCache::~GlyphCache() {
  if (withTextures_)
    for (auto& p : pages_) glDeleteTextures(1, &p.texture);
}

int GlyphCache::OpenFont(const engine::Font* font) {
  auto known = fontIndex_.find(font);
  if (known != fontIndex_.end()) return known->second;
  auto file = std::make_unique<FontFile>();
  auto owner = font->weak_from_this().lock();
  file->keep = std::const_pointer_cast<engine::Font>(std::static_pointer_cast<const engine::Font>(owner));
  const std::string& bytes = font->bytes();
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  // A collection (".ttc") holds several faces: the first is the regular one.
  int offset = bytes.size() >= 12 ? stbtt_GetFontOffsetForIndex(data, 0) : -1;
  // The offset is checked before stbtt_InitFont reads from it. A failure is remembered as -1, so
  // the error is logged once for that font pointer.
  if (offset < 0 || static_cast<size_t>(offset) >= bytes.size() || !stbtt_InitFont(&file->info, data, offset)) {
    engine::Debug::LogError("Text: cannot read font '" + font->name() + "'");
    fontIndex_[font] = -1;
    return -1;
  }
  stbtt_GetFontVMetrics(&file->info, &file->ascent, &file->descent, &file->lineGap);
  file->kernInfo = file->info;
  // stb_truetype prefers GPOS when its offset is non-zero, so clearing it in the copy selects the
  // kern table.
  file->kernInfo.gpos = 0;
  file->kerning = file->info.kern != 0;
  int index = static_cast<int>(fonts_.size());
  fonts_.push_back(std::move(file));
  fontIndex_[font] = index;
  return index;
}

const GlyphCache::Face* GlyphCache::GetFace(const engine::Font* font, int pixelSize, bool bold, bool italic) {
  // Holds the default font until OpenFont has taken its own reference.
  std::shared_ptr<engine::Font> fallback;
  if (!font) {
    fallback = engine::Font::Default();
    font = fallback.get();
  }
  int fontId = OpenFont(font);
  if (fontId < 0) return nullptr;
  pixelSize = std::clamp(pixelSize, 4, 256);
  // Style bits: 1 is bold, 2 italic, 3 both. Italic gets its own face, but the metrics and images
  // made here are the same as upright ones.
  auto key = std::make_tuple(fontId, pixelSize, (bold ? 1 : 0) | (italic ? 2 : 0));
  auto it = faces_.find(key);
  if (it != faces_.end()) return &it->second->face;
  const FontFile& file = *fonts_[static_cast<size_t>(fontId)];
  float scale = stbtt_ScaleForMappingEmToPixels(&file.info, static_cast<float>(pixelSize));
  auto entry = std::make_unique<FaceEntry>();
  Face& f = entry->face;
  f.font = fontId;
  f.pixelSize = pixelSize;
  f.scale = scale;
  f.ascent = static_cast<int>(std::ceil(static_cast<float>(file.ascent) * scale));
  // Font files normally store the descent as negative, so this makes it positive. The ceil rounds
  // towards zero: -4.6 pixels gives 4.
  f.descent = -static_cast<int>(std::ceil(static_cast<float>(file.descent) * scale));
  f.lineSkip = static_cast<int>(std::ceil(static_cast<float>(file.ascent - file.descent + file.lineGap) * scale));
  // Integer division: size 24 is widened by 2 pixels, and sizes below 10 by none.
  f.embolden = bold ? pixelSize / 10 : 0;
  f.bold = bold;
  f.italic = italic;
  // The id is the face's index in byId_, so it is taken before the push. Entries are held by
  // unique_ptr, which keeps returned Face pointers valid as the map grows.
  f.id = static_cast<int>(byId_.size());
  byId_.push_back(entry.get());
  const Face* out = &entry->face;
  faces_[key] = std::move(entry);
  return out;
}

// Packs rectangles left to right in shelves, starting a new shelf when a row is full and a new
// page when the last one is full. Earlier pages are not searched again. Returns false only for
// something larger than a page.
bool GlyphCache::Place(int w, int h, int& page, int& x, int& y) {
  if (w > kPageSize || h > kPageSize) return false;
  auto fits = [&](Page& p) {
    if (p.shelfX + w > kPageSize) {  // next shelf
      p.shelfY += p.shelfHeight + 1;
      p.shelfX = 0;
      p.shelfHeight = 0;
    }
    if (p.shelfY + h > kPageSize) return false;
    x = p.shelfX;
    y = p.shelfY;
    // The one-pixel gap keeps linear filtering from picking up a neighbour: a 10-wide glyph at 0
    // puts the next at 11.
    p.shelfX += w + 1;
    p.shelfHeight = std::max(p.shelfHeight, h);
    return true;
  };
  if (!pages_.empty() && fits(pages_.back())) {
    page = static_cast<int>(pages_.size()) - 1;
    return true;
  }
  Page p;
  if (withTextures_) {
    glGenTextures(1, &p.texture);
    glBindTexture(GL_TEXTURE_2D, p.texture);
    // Transparent white, so filtering at a glyph's edge blends towards white, not black.
    std::vector<uint8_t> clear(static_cast<size_t>(kPageSize) * kPageSize * 4, 0);
    for (size_t i = 0; i < clear.size(); i += 4) clear[i] = clear[i + 1] = clear[i + 2] = 255;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPageSize, kPageSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  pages_.push_back(p);
  page = static_cast<int>(pages_.size()) - 1;
  return fits(pages_.back());
}

void GlyphCache::Measure(FaceEntry& entry, uint32_t cp, Glyph& g) {
  g.metrics = true;
  const FontFile& file = *fonts_[static_cast<size_t>(entry.face.font)];
  // Index 0 is the font's missing-glyph entry.
  g.index = stbtt_FindGlyphIndex(&file.info, static_cast<int>(cp));
  if (g.index == 0) {
    // Missing glyphs take the width of a narrow character so the layout still reads.
    g.advance = entry.face.pixelSize / 2;
    g.bitmap = true;  // nothing to draw
    return;
  }
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&file.info, g.index, &advance, &bearing);
  // Rounded to whole pixels per glyph; bold adds the same pixels by which the image is widened.
  g.advance = static_cast<int>(std::lround(static_cast<float>(advance) * entry.face.scale)) + entry.face.embolden;
  if (cp == ' ' || cp == '\t' || stbtt_IsGlyphEmpty(&file.info, g.index)) g.bitmap = true;
}

void GlyphCache::Rasterise(FaceEntry& entry, Glyph& g) {
  // Means "nothing left to do", not "has an image" (that is `present`). Set first, so empty glyphs
  // and failed placements are not tried again.
  g.bitmap = true;
  if (!withTextures_) return;
  const FontFile& file = *fonts_[static_cast<size_t>(entry.face.font)];
  const float scale = entry.face.scale;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&file.info, g.index, scale, scale, &x0, &y0, &x1, &y1);
  int outline = x1 - x0, h = y1 - y0;
  if (outline <= 0 || h <= 0) return;
  ++rasterised_;
  const int grow = entry.face.embolden;
  const int w = outline + grow;
  std::vector<uint8_t> coverage(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  // Draws `outline` columns with a stride of `w`, leaving `grow` empty columns on the right for
  // bold to spread into.
  stbtt_MakeGlyphBitmap(&file.info, coverage.data(), outline, h, w, scale, scale, g.index);
  if (grow > 0) {
    // Bold: each pixel takes the strongest coverage of the `grow` pixels to its left (stems get wider).
    for (int y = 0; y < h; ++y) {
      uint8_t* row = coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
      // Runs right to left so row[x - k] is still the original value. With grow 2, a lone pixel at
      // column 3 fills 3 to 5; left to right it would smear along the row.
      for (int x = w - 1; x >= 0; --x)
        for (int k = 1; k <= grow && x - k >= 0; ++k) row[x] = std::max(row[x], row[x - k]);
    }
  }
  g.left = x0;
  g.top = -y0;  // stb counts rows downwards from the baseline
  Upload(coverage, w, h, g);
}

void GlyphCache::Upload(const std::vector<uint8_t>& coverage, int w, int h, Glyph& g) {
  int page = -1, x = 0, y = 0;
  if (!Place(w, h, page, x, y)) return;
  std::vector<uint8_t> rgba(coverage.size() * 4, 255);
  // Coverage goes into alpha alone and the colour stays white, matching the page's transparent
  // white.
  for (size_t i = 0; i < coverage.size(); ++i) rgba[i * 4 + 3] = coverage[i];
  // Rows go top down; the atlas keeps them as rows of the GL texture from y (uv v grows with rows).
  glBindTexture(GL_TEXTURE_2D, pages_[static_cast<size_t>(page)].texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  g.present = true;
  g.page = page;
  g.width = w;
  g.height = h;
  const float inv = 1.0f / static_cast<float>(kPageSize);
  g.u0 = static_cast<float>(x) * inv;
  g.u1 = static_cast<float>(x + w) * inv;
  g.v0 = static_cast<float>(y) * inv;      // top
  g.v1 = static_cast<float>(y + h) * inv;  // bottom
}

// May rasterise and upload when `bitmap` is true, which leaves an atlas page bound to
// GL_TEXTURE_2D. A face with an unknown id gets a shared empty glyph.
const GlyphCache::Glyph& GlyphCache::GetGlyph(const Face& face, uint32_t cp, bool bitmap) {
  FaceEntry* entry = face.id >= 0 && face.id < static_cast<int>(byId_.size()) ? byId_[static_cast<size_t>(face.id)] : nullptr;
  static const Glyph none;
  if (!entry) return none;
  Glyph& g = entry->glyphs[cp];
  if (!g.metrics) Measure(*entry, cp, g);
  if (bitmap && !g.bitmap) Rasterise(*entry, g);
  return g;
}

int GlyphCache::Kerning(const Face& face, uint32_t a, uint32_t b) {
  if (face.font < 0 || !fonts_[static_cast<size_t>(face.font)]->kerning) return 0;
  const Glyph& ga = GetGlyph(face, a, false);
  // This lookup may insert into the same glyph container, so `ga` relies on references there
  // staying valid.
  const Glyph& gb = GetGlyph(face, b, false);
  if (!ga.index || !gb.index) return 0;
  int units = stbtt_GetGlyphKernAdvance(&fonts_[static_cast<size_t>(face.font)]->kernInfo, ga.index, gb.index);
  // Rounded apart from the advances, so widths stay whole pixels: -150 units at scale 1/64 is
  // -2.34, giving -2.
  return static_cast<int>(std::lround(static_cast<float>(units) * face.scale));
}

int GlyphCache::MeasureWidth(const Face& face, std::string_view s) {
  int w = 0;
  uint32_t prev = 0;
  for (size_t i = 0; i < s.size();) {
    uint32_t cp = engine::NextCodepoint(s, i);
    // Line breaks are skipped without touching `prev`, so "A\nV" measures as "AV", kerning
    // included. Callers wanting line widths must split the text first.
    if (cp == '\n' || cp == '\r') continue;
    if (prev) w += Kerning(face, prev, cp);
    w += GetGlyph(face, cp, false).advance;
    prev = cp;
  }
  return w;
}

unsigned GlyphCache::pageTexture(int page) const {
  // 0 is GL's "no texture" name, returned for a page out of range.
  return page >= 0 && page < static_cast<int>(pages_.size()) ? pages_[static_cast<size_t>(page)].texture : 0;
}

}  // namespace render
