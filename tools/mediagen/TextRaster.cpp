/*
 * Draws one line of text into a float coverage mask and can thicken such a mask. RenderText takes
 * the font from a cache that lasts for the whole run, decodes the string to code points, measures
 * the line, shrinks it if it is too wide, and only then sizes the mask and places the glyphs.
 * Measuring and drawing advance the pen by the same rule, which keeps the reported box in step
 * with the ink. Dilate works on a bare mask and keeps its dimensions.
 */
#include "TextRaster.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "Params.h"

namespace mediagen {

namespace {
// info keeps pointers into bytes, so the two live together and bytes must not change after
// stbtt_InitFont.
struct LoadedFont {
  std::string bytes;
  stbtt_fontinfo info{};
};

const LoadedFont& FontAt(const std::string& path) {
  // Entries are never removed, so a returned reference stays valid. A font that fails to load
  // throws before it is cached.
  static std::map<std::string, std::unique_ptr<LoadedFont>> cache;
  auto it = cache.find(path);
  if (it != cache.end()) return *it->second;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw MediagenError("font '" + path + "' cannot be read");
  auto f = std::make_unique<LoadedFont>();
  std::stringstream ss;
  ss << in.rdbuf();
  f->bytes = ss.str();
  auto* data = reinterpret_cast<const unsigned char*>(f->bytes.data());
  // Index 0 selects the first face when the file is a font collection.
  int offset = stbtt_GetFontOffsetForIndex(data, 0);
  if (offset < 0 || !stbtt_InitFont(&f->info, data, offset)) throw MediagenError("font '" + path + "' is not TrueType");
  return *cache.emplace(path, std::move(f)).first->second;
}

std::vector<int> DecodeUtf8(const std::string& s) {
  std::vector<int> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int cp = c, extra = 0;
    if (c >= 0xF0) {
      cp = c & 0x07;
      extra = 3;
    } else if (c >= 0xE0) {
      cp = c & 0x0F;
      extra = 2;
    } else if (c >= 0xC0) {
      cp = c & 0x1F;
      extra = 1;
    }
    ++i;
    // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29 = 0xE9.
    // The size check ends a sequence that the string cuts short.
    for (int k = 0; k < extra && i < s.size(); ++k, ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    out.push_back(cp);
  }
  return out;
}

double LineWidth(const stbtt_fontinfo& info, const std::vector<int>& cps, float scale, double spacing) {
  double w = 0;
  for (size_t i = 0; i < cps.size(); ++i) {
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&info, cps[i], &adv, &lsb);
    w += adv * scale + spacing;
    if (i + 1 < cps.size()) w += stbtt_GetCodepointKernAdvance(&info, cps[i], cps[i + 1]) * scale;
  }
  // Spacing belongs between characters, so the one added after the last is taken off again.
  return cps.empty() ? 0 : w - spacing;
}
}  // namespace

TextMask RenderText(const std::string& utf8, const TextStyle& style) {
  const LoadedFont& font = FontAt(style.fontPath);
  const stbtt_fontinfo& info = font.info;
  std::vector<int> cps = DecodeUtf8(utf8);
  // Glyph index 0 is the font's missing-glyph box; failing here keeps such boxes out of the
  // pictures.
  for (int cp : cps)
    if (cp != ' ' && stbtt_FindGlyphIndex(&info, cp) == 0)
      throw MediagenError("font '" + style.fontPath + "' has no glyph for U+" + std::to_string(cp));
  double size = style.size;
  float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(size));
  double width = LineWidth(info, cps, scale, style.letterSpacing);
  if (style.maxWidth > 0 && width > style.maxWidth) {
    size *= style.maxWidth / width;
    scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(size));
    width = LineWidth(info, cps, scale, style.letterSpacing);
  }
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  // Descent is negative below the baseline in stb_truetype, so it is negated to get a height.
  double asc = ascent * scale, desc = -descent * scale;

  TextMask m;
  int pad = style.padding + 2;
  m.boxX = pad;
  m.boxY = pad;
  m.boxW = width;
  m.boxH = asc + desc;
  m.width = static_cast<int>(std::ceil(width)) + 2 * pad + 2;
  m.height = static_cast<int>(std::ceil(asc + desc)) + 2 * pad + 2;
  m.cov.assign(static_cast<size_t>(m.width) * m.height, 0.0f);

  double penX = pad, baseline = pad + asc;
  std::vector<unsigned char> glyph;
  for (size_t i = 0; i < cps.size(); ++i) {
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&info, cps[i], &adv, &lsb);
    // The glyph is rasterised at the pen's fractional position: penX 14.3 gives column 14 and
    // shift 0.3. This keeps letter gaps even at small sizes.
    double fx = std::floor(penX), shift = penX - fx;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBoxSubpixel(&info, cps[i], scale, scale, static_cast<float>(shift), 0.0f, &x0, &y0, &x1,
                                        &y1);
    int gw = x1 - x0, gh = y1 - y0;
    if (gw > 0 && gh > 0) {
      glyph.assign(static_cast<size_t>(gw) * gh, 0);
      stbtt_MakeCodepointBitmapSubpixel(&info, glyph.data(), gw, gh, gw, scale, scale, static_cast<float>(shift), 0.0f,
                                        cps[i]);
      // The glyph box is relative to the pen and baseline with y pointing down, so y0 is negative
      // for ink above the baseline.
      int ox = static_cast<int>(fx) + x0, oy = static_cast<int>(std::lround(baseline)) + y0;
      for (int y = 0; y < gh; ++y)
        for (int x = 0; x < gw; ++x) {
          int mx = ox + x, my = oy + y;
          if (mx < 0 || my < 0 || mx >= m.width || my >= m.height) continue;
          float& dst = m.cov[static_cast<size_t>(my) * m.width + mx];
          // Neighbouring glyphs may overlap, so their coverage adds up but stops at 1.
          dst = std::min(1.0f, dst + glyph[static_cast<size_t>(y) * gw + x] / 255.0f);
        }
    }
    penX += adv * scale + style.letterSpacing;
    if (i + 1 < cps.size()) penX += stbtt_GetCodepointKernAdvance(&info, cps[i], cps[i + 1]) * scale;
  }
  return m;
}

std::vector<float> Dilate(const std::vector<float>& mask, int w, int h, double radius) {
  if (radius <= 0) return mask;
  int r = static_cast<int>(std::ceil(radius + 0.5));
  struct Tap {
    int dx, dy;
    float weight;
  };
  std::vector<Tap> taps;
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx) {
      double dist = std::sqrt(static_cast<double>(dx * dx + dy * dy));
      // Full weight up to radius - 0.5, fading to none at radius + 0.5. For radius 2, a tap at
      // distance 1 weighs 1, at 2 it weighs 0.5 and at 3 it is left out.
      double wgt = std::clamp(radius + 0.5 - dist, 0.0, 1.0);
      if (wgt > 0) taps.push_back({dx, dy, static_cast<float>(wgt)});
    }
  std::vector<float> out(mask.size(), 0.0f);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float best = 0;
      for (const Tap& t : taps) {
        int sx = x + t.dx, sy = y + t.dy;
        // Ink cannot grow past the mask's edge, so the caller needs padding of at least the
        // outline's reach.
        if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
        best = std::max(best, mask[static_cast<size_t>(sy) * w + sx] * t.weight);
        if (best >= 1.0f) break;
      }
      out[static_cast<size_t>(y) * w + x] = best;
    }
  return out;
}

}  // namespace mediagen
