/*
 * Finds texts on the current UI draw list that are cut off, leave their box or the screen, or hold
 * Chinese characters. Both searches go through ForEachShownText, which skips what a viewer could
 * not see. For fit, the laid-out lines become one ink rectangle in local units, ScreenMapper turns
 * it and its frame into screen pixels, and Outside words the difference. The results describe the
 * frame as it stands, so the searches must run before the UI changes.
 */
#include "TextFit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/rendering/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiSystem.h"

namespace screens {

namespace {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

// Screen pixels of less than this are rounding, not a misfit.
constexpr float kSlack = 1.5f;

// Starts inside out, so the first point added sets all four edges and a box without points counts
// as empty.
struct Box {
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  void Add(Vector2 p) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  bool empty() const { return x0 > x1 || y0 > y1; }
  // Boxes that do not overlap give an inverted result, which empty() recognises.
  Box Clip(const Box& o) const {
    Box b;
    b.x0 = std::max(x0, o.x0), b.y0 = std::max(y0, o.y0), b.x1 = std::min(x1, o.x1), b.y1 = std::min(y1, o.y1);
    return b;
  }
};

// A local rectangle of the element (or of the canvas, for clip rectangles) in screen pixels.
class ScreenMapper {
 public:
  // An overlay canvas keeps the null camera; other canvases use the batch's camera, or the main
  // one when it has none.
  ScreenMapper(const engine::UiDrawBatch& batch) {
    if (batch.mode != engine::RenderMode::ScreenSpaceOverlay)
      camera_ = batch.camera ? batch.camera : engine::Camera::main();
  }
  // Maps all four corners and takes the upright box around them, since a rotated element has its
  // extremes at different corners.
  Box Map(const engine::Transform& t, const Rect& r) const {
    const auto& m = t.localToWorldMatrix();
    Box b;
    for (Vector3 c : {Vector3{r.x, r.y, 0}, Vector3{r.x, r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
                      Vector3{r.xMax(), r.y, 0}})
      b.Add(engine::RectTransformUtility::WorldToScreenPoint(camera_, m.MultiplyPoint3x4(c)));
    return b;
  }

 private:
  const engine::Camera* camera_ = nullptr;
};

// Counts code points other than blanks and line breaks, not bytes: a Chinese character of three
// UTF-8 bytes counts once.
int Glyphs(const std::string& s) {
  int n = 0;
  for (size_t i = 0; i < s.size();) {
    uint32_t cp = engine::NextCodepoint(s, i);
    if (cp != ' ' && cp != '\t' && cp != '\n' && cp != '\r') ++n;
  }
  return n;
}

// The em squares of the laid-out lines, in the rectangle's local units.
Rect InkOf(const engine::Text& text, const Rect& r) {
  float x0 = INFINITY, x1 = -INFINITY, top = INFINITY, bottom = -INFINITY;
  for (const auto& line : text.layout().lines) {
    if (line.width <= 0.0f) continue;
    float pad = std::max(0.0f, (line.height - static_cast<float>(line.fontSize)) * 0.5f);
    x0 = std::min(x0, line.x);
    x1 = std::max(x1, line.x + line.width);
    top = std::min(top, line.top + pad);
    bottom = std::max(bottom, line.top + line.height - pad);
  }
  if (x0 > x1) return {};
  // The layout measures down from the top edge while the rectangle's y grows upwards. With yMax
  // 100, top 10 and bottom 30, the ink starts at y 70 and is 20 high.
  return {r.x + x0, r.yMax() - bottom, x1 - x0, bottom - top};
}

// Rounds up, so an overflow of 22.3 reads as "23 px".
std::string Px(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f px", std::ceil(v));
  return buf;
}

// How far the ink box leaves the frame box, side by side ("" when it stays inside).
std::string Outside(const Box& ink, const Box& frame, const std::string& frameName) {
  std::string out;
  // A negative distance means the ink is inside on that side, so only real overflow beyond the
  // slack is written.
  auto side = [&](float by, const char* name) {
    if (by > kSlack) out += (out.empty() ? "" : ", ") + Px(by) + " past the " + name;
  };
  side(frame.x0 - ink.x0, "left");
  side(ink.x1 - frame.x1, "right");
  side(ink.y1 - frame.y1, "top");
  side(frame.y0 - ink.y0, "bottom");
  return out.empty() ? out : out + " of " + frameName;
}

// Calls visit for each drawn text that has a rectangle, is not nearly transparent and holds more
// than blanks. Tint and colour alpha multiply: 0.2 and 0.2 give 0.04, which is skipped. Without a
// UI system nothing is visited, so both searches come back empty.
template <typename Visit>
void ForEachShownText(Visit visit) {
  auto* ui = engine::UiSystem::Find();
  if (!ui) return;
  for (const engine::UiDrawBatch& batch : ui->BuildDrawList()) {
    ScreenMapper mapper(batch);
    for (const engine::UiDrawItem& item : batch.items) {
      const auto* text = dynamic_cast<const engine::Text*>(item.graphic);
      if (!text || !text->rectTransform() || item.tint.a * text->color().a < 0.05f) continue;
      std::string plain = text->plainText();
      if (Glyphs(plain) == 0) continue;
      visit(batch, mapper, item, *text, plain);
    }
  }
}

}  // namespace

std::vector<TextMisfit> FindTextMisfits(int screenWidth, int screenHeight) {
  std::vector<TextMisfit> out;
  Box screen{0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
  ForEachShownText([&](const engine::UiDrawBatch& batch, const ScreenMapper& mapper, const engine::UiDrawItem& item,
                       const engine::Text& text, const std::string& plain) {
    std::string path = text.gameObject()->path();
    // Compares the characters in the laid-out lines with those of the whole text; blanks are left
    // out of both counts, so a space missing from the lines is no loss.
    int shown = 0;
    for (const auto& line : text.layout().lines)
      for (const auto& span : line.spans) shown += Glyphs(span.text);
    int all = Glyphs(plain);
    // The check goes on after this, so one text can give two entries, one for lost lines and one
    // for overflow.
    if (shown < all)
      out.push_back({path, plain, "shows " + std::to_string(shown) + " of " + std::to_string(all) +
                                      " characters (lines cut by its box's height)"});
    if (shown == 0) return;
    Rect r = text.rectTransform()->rect();
    Rect inkRect = InkOf(text, r);
    if (inkRect.width <= 0.0f) return;
    Box ink = mapper.Map(*text.transform(), inkRect);
    // A screen text wholly off the screen (slid out, waiting) is not seen at all.
    if (batch.mode != engine::RenderMode::WorldSpace && ink.Clip(screen).empty()) return;
    std::string what = Outside(ink, mapper.Map(*text.transform(), r), "its box");
    // World labels move with the world; only screen canvases must stay on the screen.
    if (batch.mode != engine::RenderMode::WorldSpace) {
      // The clip rectangle is in the canvas's local units, hence the canvas transform. Only the
      // part left by clipping is held against the screen, while the box check above uses the whole
      // ink.
      Box drawn = item.clipped && batch.canvas ? ink.Clip(mapper.Map(*batch.canvas->transform(), item.clipRect)) : ink;
      std::string off = drawn.empty() ? "" : Outside(drawn, screen, "the screen");
      if (!off.empty()) what += (what.empty() ? "" : "; ") + off;
    }
    if (!what.empty()) out.push_back({path, plain, what});
  });
  return out;
}

std::vector<TextMisfit> FindChineseTexts(const std::vector<std::string>& allowed) {
  std::vector<TextMisfit> out;
  auto isAllowed = [&](const std::string& s) {
    for (const std::string& a : allowed) {
      // An entry such as "abc*" allows any text starting with "abc"; without the star the whole
      // text must match.
      if (!a.empty() && a.back() == '*' ? s.rfind(a.substr(0, a.size() - 1), 0) == 0 : s == a) return true;
    }
    return false;
  };
  ForEachShownText([&](const engine::UiDrawBatch&, const ScreenMapper&, const engine::UiDrawItem&,
                       const engine::Text& text, const std::string& plain) {
    bool chinese = false;
    for (size_t i = 0; i < plain.size() && !chinese;) {
      uint32_t cp = engine::NextCodepoint(plain, i);
      // Covers the main ideograph blocks, the compatibility ideographs and the supplementary
      // planes. Full-width punctuation such as U+FF01 lies outside, so it does not make a text
      // Chinese by itself.
      chinese = (cp >= 0x3400 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0x20000 && cp <= 0x2FFFF);
    }
    if (chinese && !isAllowed(plain)) out.push_back({text.gameObject()->path(), plain, "Chinese text"});
  });
  return out;
}

}  // namespace screens
