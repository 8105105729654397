/*
 * Opens fonts through SDL_ttf, measures their glyphs and packs the glyph images into shared atlas
 * pages. GetFace yields a face whose id leads GetGlyph back to the cache entry, and GetGlyph fills
 * in metrics and bitmap separately, each on first need. Rasterise asks Place for room and uploads
 * into that page. MeasureWidth asks for metrics alone, so measuring text takes no atlas space.
 * With textures on, a GL context must be current from construction to destruction.
 */
#include "render/GlyphCache.h"

#include <GL/glew.h>
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/resources/Font.h"
#include "engine/ui/TextMeasurer.h"

namespace render {

GlyphCache::GlyphCache(bool withTextures) : withTextures_(withTextures) {
  if (TTF_WasInit() || TTF_Init() == 0) ttfInit_ = true;
  else engine::Debug::LogError(std::string("Text: SDL_ttf does not start: ") + TTF_GetError());
  if (withTextures_) {
    // The first page starts with an opaque white 4 x 4 block (see whiteTexture()).
    int page = 0, x = 0, y = 0;
    // There is no page yet, so this creates page 0 and puts the block at (0, 0). whiteU and whiteV
    // point at 2/1024, the middle of the block, where linear filtering reads white texels only.
    Place(4, 4, page, x, y);
    const uint8_t white[4 * 4 * 4] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                      255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                      255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                      255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, pages_[0].texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE, white);
  }
}

// Fonts are closed before clear() drops the bytes they read from, and TTF_Quit comes last because
// closing a font needs the library.
GlyphCache::~GlyphCache() {
  for (auto& [k, e] : faces_)
    if (e->face.font) TTF_CloseFont(e->face.font);
  faces_.clear();
  if (withTextures_)
    for (auto& p : pages_) glDeleteTextures(1, &p.texture);
  if (ttfInit_) TTF_Quit();
}

const GlyphCache::Face* GlyphCache::GetFace(const engine::Font* font, int pixelSize, bool bold, bool italic) {
  if (!ttfInit_) return nullptr;
  std::shared_ptr<engine::Font> keep;
  if (!font) {
    keep = engine::Font::Default();
    font = keep.get();
  }
  pixelSize = std::clamp(pixelSize, 4, 256);
  int style = (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
  // The key is built from the clamped size and the resolved font, so sizes 300 and 256 share one
  // entry, as do null and the default font.
  auto key = std::make_tuple(font, pixelSize, style);
  auto it = faces_.find(key);
  if (it != faces_.end()) return &it->second->face;
  // A font that failed to open is not tried again, which also keeps the error from being logged on
  // every call.
  if (broken_.count(font)) return nullptr;
  // SDL_ttf keeps reading from the font's bytes after opening, so the entry shares ownership of
  // the font. If no shared_ptr owns the font, keep stays null and the caller must keep the font
  // alive.
  if (!keep) {
    auto owner = font->weak_from_this().lock();
    keep = std::const_pointer_cast<engine::Font>(std::static_pointer_cast<const engine::Font>(owner));
  }
  const std::string& bytes = font->bytes();
  TTF_Font* f = nullptr;
  if (!bytes.empty()) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands the stream over to SDL_ttf, which closes it even when opening fails.
    f = rw ? TTF_OpenFontIndexRW(rw, 1, pixelSize, 0) : nullptr;
  }
  if (!f) {
    engine::Debug::LogError("Text: cannot open font '" + font->name() + "': " + TTF_GetError());
    broken_[font] = true;
    return nullptr;
  }
  TTF_SetFontStyle(f, style);
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  auto entry = std::make_unique<FaceEntry>();
  // SDL_ttf gives the descent as a negative number, so -5 is stored as 5. The id is the size of
  // byId_ before the push below, which makes it the new entry's index.
  entry->face = Face{f, pixelSize, TTF_FontAscent(f), -TTF_FontDescent(f), TTF_FontLineSkip(f), bold, italic,
                     static_cast<int>(byId_.size())};
  byId_.push_back(entry.get());
  entry->keep = std::move(keep);
  const Face* out = &entry->face;
  faces_[key] = std::move(entry);
  return out;
}

// Packs rectangles left to right on shelves, trying only the newest page before adding another.
// Returns false for a rectangle larger than a page, without touching any page.
bool GlyphCache::Place(int w, int h, int& page, int& x, int& y) {
  if (w > kPageSize || h > kPageSize) return false;
  auto fits = [&](Page& p) {
    // With shelfX at 1000, a 30 wide glyph would end at 1030, past 1024, so a new shelf starts. If
    // the old one began at 0 and was 20 high, the new one begins at 21.
    if (p.shelfX + w > kPageSize) {  // next shelf
      p.shelfY += p.shelfHeight + 1;
      p.shelfX = 0;
      p.shelfHeight = 0;
    }
    if (p.shelfY + h > kPageSize) return false;
    x = p.shelfX;
    y = p.shelfY;
    // The spare pixel here and between shelves keeps linear filtering from picking up a
    // neighbouring glyph.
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
    std::vector<uint8_t> clear(static_cast<size_t>(kPageSize) * kPageSize * 4, 0);
    // Empty texels are white with zero alpha, so filtering at a glyph's edge fades the coverage
    // without darkening the colour.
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
  TTF_Font* f = entry.face.font;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
  if (!TTF_GlyphIsProvided32(f, cp) || TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv) != 0) {
    // Missing glyphs take the width of a narrow character so the layout still reads.
    g.advance = entry.face.pixelSize / 2;
    g.bitmap = true;  // nothing to draw
    return;
  }
  g.advance = adv;
  // Blank glyphs count as rasterised already, so they keep their advance but never take atlas
  // space.
  if (cp == ' ' || cp == '\t' || maxx <= minx) g.bitmap = true;
}

void GlyphCache::Rasterise(FaceEntry& entry, uint32_t cp, Glyph& g) {
  // Set before anything can fail, so a glyph that cannot be rendered or placed is not tried again.
  g.bitmap = true;
  if (!withTextures_) return;
  TTF_Font* f = entry.face.font;
  SDL_Surface* s = TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255});
  if (!s) return;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(s);
  if (!rgba) return;
  ++rasterised_;
  // The rendered surface spans the font's line: its top row is the ascent line.
  int w = rgba->w, h = rgba->h;
  int page = -1, x = 0, y = 0;
  if (w > 0 && h > 0 && Place(w, h, page, x, y)) {
    // SDL rows go top down; the atlas keeps them as rows of the GL texture from y (uv v grows with rows).
    glBindTexture(GL_TEXTURE_2D, pages_[static_cast<size_t>(page)].texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The pitch is in bytes and GL wants pixels, hence the division by 4. It is reset to 0 after
    // the upload because this setting would affect later uploads too.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    g.present = true;
    g.page = page;
    g.width = w;
    g.height = h;
    // The surface starts at the pen unless the glyph reaches left of it.
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv);
    // A glyph with minx -2 is drawn 2 pixels left of the pen; a positive minx gives 0, as the
    // surface already contains that gap.
    g.left = minx < 0 ? minx : 0;
    g.top = std::max(entry.face.ascent, maxy);
    float inv = 1.0f / static_cast<float>(kPageSize);
    // Row 0 of the glyph image (its top) is at texture row y.
    g.u0 = static_cast<float>(x) * inv;
    // A glyph 10 wide at x = 5 spans u from 5/1024 to 15/1024.
    g.u1 = static_cast<float>(x + w) * inv;
    g.v0 = static_cast<float>(y) * inv;      // top
    g.v1 = static_cast<float>(y + h) * inv;  // bottom
  }
  SDL_FreeSurface(rgba);
}

// The returned reference stays valid as more glyphs are added, since unordered_map does not move
// its elements. A face with an id outside the cache gets a shared empty glyph.
const GlyphCache::Glyph& GlyphCache::GetGlyph(const Face& face, uint32_t cp, bool bitmap) {
  FaceEntry* entry = face.id >= 0 && face.id < static_cast<int>(byId_.size()) ? byId_[static_cast<size_t>(face.id)] : nullptr;
  static const Glyph none;
  if (!entry) return none;
  Glyph& g = entry->glyphs[cp];
  if (!g.metrics) Measure(*entry, cp, g);
  if (bitmap && !g.bitmap) Rasterise(*entry, cp, g);
  return g;
}

int GlyphCache::Kerning(const Face& face, uint32_t a, uint32_t b) {
  return face.font ? TTF_GetFontKerningSizeGlyphs32(face.font, a, b) : 0;
}

int GlyphCache::MeasureWidth(const Face& face, std::string_view s) {
  int w = 0;
  uint32_t prev = 0;
  // The loop has no step of its own: NextCodepoint moves i forward.
  for (size_t i = 0; i < s.size();) {
    uint32_t cp = engine::NextCodepoint(s, i);
    if (cp == '\n' || cp == '\r') continue;
    // prev is 0 until a character has been counted, so the first one gets no kerning.
    if (prev) w += Kerning(face, prev, cp);
    w += GetGlyph(face, cp, false).advance;
    prev = cp;
  }
  return w;
}

// Gives 0 for a page out of range, including the -1 of a glyph that has no image.
unsigned GlyphCache::pageTexture(int page) const {
  return page >= 0 && page < static_cast<int>(pages_.size()) ? pages_[static_cast<size_t>(page)].texture : 0;
}

}  // namespace render
