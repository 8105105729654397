#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace engine {
class Font;
}

namespace render {

// Fonts read with stb_truetype (TrueType files and collections) at pixel sizes, and their glyphs rasterised once
// into shared atlas textures (white, coverage in alpha). Text is drawn from the atlas; nothing is rasterised
// again while the glyph is cached. The same code draws and measures on the desktop and in the browser. Works
// without a GL context for metrics only (atlas uploads need one).
//
// Metrics follow the usual hinted rules so layouts keep their sizes: a pixel size is the em, ascent and line
// distance round up, advances and kerning (the font's kern table) round to whole pixels. Bold is drawn by
// widening each glyph a tenth of the em (its advance too); italic is a shear of the glyph quads (UiRenderer).
class GlyphCache {
 public:
  struct Face {
    int font = -1;  // its font file entry
    int pixelSize = 0;
    float scale = 0;  // font units to pixels
    int ascent = 0;  // pixels above the baseline
    int descent = 0;  // pixels below it (positive)
    int lineSkip = 0;
    int embolden = 0;  // pixels each glyph is widened by (bold)
    bool bold = false, italic = false;
    int id = -1;  // index of its cache entry
  };
  struct Glyph {
    bool present = false;  // there is something to draw (else only the advance applies)
    bool metrics = false, bitmap = false;  // what has been looked up so far
    int index = 0;  // the font's glyph index (0: the font has none for the code point)
    int advance = 0;
    int left = 0, top = 0;  // bitmap corner relative to the pen on the baseline (top is up)
    int width = 0, height = 0;
    int page = -1;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  };
  // Horizontal shift per unit of height above the baseline of italic glyphs.
  static constexpr float kItalicShear = 0.207f;

  explicit GlyphCache(bool withTextures);
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  // The face of a font (null: the default CJK font) at a pixel size (clamped to 4..256); null when the font
  // cannot be read.
  const Face* GetFace(const engine::Font* font, int pixelSize, bool bold, bool italic);
  // Metrics always; the bitmap (atlas place) too when asked for.
  const Glyph& GetGlyph(const Face& face, uint32_t codepoint, bool bitmap = true);
  int Kerning(const Face& face, uint32_t left, uint32_t right);
  // Width of a line of text in pixels (advances and kerning).
  int MeasureWidth(const Face& face, std::string_view utf8);
  unsigned pageTexture(int page) const;
  // A white block on the first page: untextured UI geometry samples it, so it batches with text.
  unsigned whiteTexture() const { return pages_.empty() ? 0 : pages_[0].texture; }
  float whiteU() const { return 2.0f / kPageSize; }
  float whiteV() const { return 2.0f / kPageSize; }
  int pageCount() const { return static_cast<int>(pages_.size()); }
  uint64_t rasterised() const { return rasterised_; }
  static constexpr int pageSize() { return kPageSize; }

 private:
  struct FontFile;
  struct Page {
    unsigned texture = 0;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
  };
  struct FaceEntry {
    Face face;
    std::unordered_map<uint32_t, Glyph> glyphs;
  };
  int OpenFont(const engine::Font* font);
  bool Place(int w, int h, int& page, int& x, int& y);
  void Measure(FaceEntry& entry, uint32_t cp, Glyph& g);
  void Rasterise(FaceEntry& entry, Glyph& g);
  void Upload(const std::vector<uint8_t>& coverage, int w, int h, Glyph& g);

  bool withTextures_;
  std::vector<std::unique_ptr<FontFile>> fonts_;
  std::map<const engine::Font*, int> fontIndex_;  // -1: cannot be read
  std::map<std::tuple<int, int, int>, std::unique_ptr<FaceEntry>> faces_;
  std::vector<FaceEntry*> byId_;
  std::vector<Page> pages_;
  uint64_t rasterised_ = 0;
  static constexpr int kPageSize = 1024;
};

}  // namespace render
