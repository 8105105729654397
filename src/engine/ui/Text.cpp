/*
 * Holds a text with its style and computes its styled runs, laid-out lines and preferred sizes on
 * demand. Setters only store a value and call Changed; the work happens in the const getters,
 * which compare version keys and redo a cached result when a key differs. RunsAt parses the tags,
 * LayoutAt hands the runs to LayoutText with the current measurer, and layout, BestFitSize and
 * both preferred sizes go through LayoutAt.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/resources/Font.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiMesh.h"

namespace engine {

Text::Text() : font_(Font::Default()) { color_ = Color::FromBytes(50, 50, 50); }
Text::~Text() = default;

// The caches have no other notice of a changed text setting, so a setter that skipped this call
// would leave old runs, lines and preferred sizes in use.
void Text::Changed() {
  ++contentVersion_;
  SetVerticesDirty();
}

void Text::SetText(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  Changed();
}
void Text::SetFont(std::shared_ptr<Font> f) {
  font_ = f ? std::move(f) : Font::Default();
  Changed();
}
void Text::SetFontSize(int size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  Changed();
}
void Text::SetFontStyle(FontStyle s) {
  fontStyle_ = s;
  Changed();
}
void Text::SetAlignment(TextAnchor a) {
  alignment_ = a;
  Changed();
}
void Text::SetLineSpacing(float v) {
  lineSpacing_ = v;
  Changed();
}
void Text::SetSupportRichText(bool v) {
  richText_ = v;
  Changed();
}
void Text::SetHorizontalOverflow(HorizontalWrapMode m) {
  hWrap_ = m;
  Changed();
}
void Text::SetVerticalOverflow(VerticalWrapMode m) {
  vWrap_ = m;
  Changed();
}
void Text::SetResizeTextForBestFit(bool v) {
  bestFit_ = v;
  Changed();
}
void Text::SetResizeTextMinSize(int v) {
  bestMin_ = v;
  Changed();
}
void Text::SetResizeTextMaxSize(int v) {
  bestMax_ = v;
  Changed();
}

std::vector<TextRun> Text::RunsAt(int size) const {
  TextStyle base;
  base.color = color_;
  base.fontSize = size;
  base.bold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic;
  base.italic = fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldAndItalic;
  return ParseRichText(text_, base, richText_);
}

const std::vector<TextRun>& Text::runs() const {
  // Colour changes bump the graphic's version, so that is the key (it also covers the content version).
  uint64_t key = Graphic::version() + contentVersion_;
  // Runs hold text and style but no metrics, so the measurer's generation is not part of this key,
  // unlike in the layout and preferred sizes.
  if (key != runsKey_) {
    runs_ = RunsAt(fontSize_);
    runsKey_ = key;
  }
  return runs_;
}

std::string Text::plainText() const { return richText_ ? StripRichText(text_) : text_; }

TextLayoutResult Text::LayoutAt(int size, float wrapWidth, Vector2 area, bool truncate) const {
  TextLayoutSettings s;
  s.font = font_.get();
  s.baseFontSize = size;
  s.wrapWidth = wrapWidth;
  s.lineSpacing = lineSpacing_;
  s.alignment = alignment_;
  s.area = area;
  s.truncate = truncate;
  // The cached runs were parsed with fontSize_ as the base size and serve only that size. Other
  // sizes, as tried by best fit, are parsed afresh and leave the cache alone.
  return LayoutText(size == fontSize_ ? runs() : RunsAt(size), s, TextMeasurer::Current());
}

// Binary search that relies on a text which fits at one size also fitting at smaller ones. From 10
// to 40 it tries 25 first, then 33 if that fits or 17 if not. When even the minimum is too large,
// the minimum is returned and the text overflows.
int Text::BestFitSize(Vector2 area) const {
  int lo = std::max(1, bestMin_), hi = std::max(lo, bestMax_);
  bool wrap = hWrap_ == HorizontalWrapMode::Wrap;
  auto fits = [&](int size) {
    // Measured without truncation, since dropped lines would make a text that is too tall seem to
    // fit. The width test also rejects sizes at which a single long word sticks out of the wrap
    // width.
    TextLayoutResult r = LayoutAt(size, wrap ? area.x : 0.0f, area, false);
    return r.height <= area.y + 0.01f && r.width <= area.x + 0.01f;
  };
  if (!fits(lo)) return lo;
  while (lo < hi) {
    // Rounds up so that the range shrinks each time: with 24 and 25 left, rounding down would try
    // 24, keep it as the lower end and loop forever.
    int mid = (lo + hi + 1) / 2;
    if (fits(mid))
      lo = mid;
    else
      hi = mid - 1;
  }
  return lo;
}

const TextLayoutResult& Text::layout() const {
  const RectTransform* rt = rectTransform();
  Vector2 area = rt ? rt->rect().size() : Vector2{};
  uint64_t key = Graphic::version() + contentVersion_;
  uint64_t gen = TextMeasurer::generation();
  // The returned reference points at the cache, so its contents are replaced when a later call
  // finds a changed key, measurer or rectangle size.
  if (key == layoutKey_ && gen == layoutGen_ && area.x == layoutArea_.x && area.y == layoutArea_.y) return layout_;
  int size = bestFit_ ? BestFitSize(area) : fontSize_;
  bool wrap = hWrap_ == HorizontalWrapMode::Wrap;
  layout_ = LayoutAt(size, wrap ? area.x : 0.0f, area, vWrap_ == VerticalWrapMode::Truncate);
  layoutKey_ = key;
  layoutGen_ = gen;
  layoutArea_ = area;
  layoutSize_ = size;
  return layout_;
}

int Text::cachedFontSize() const {
  // layoutSize_ is set as a by-product of the layout, so that has to be brought up to date first.
  layout();
  return layoutSize_;
}

float Text::preferredWidth() const {
  // Own state and metrics only: the rectangle does not change the unwrapped width.
  uint64_t gen = TextMeasurer::generation();
  if (ownVersion() != prefWidthKey_ || gen != prefWidthGen_) {
    prefWidth_ = LayoutAt(fontSize_, 0.0f, {}, false).width;
    prefWidthKey_ = ownVersion();
    prefWidthGen_ = gen;
  }
  return prefWidth_;
}

float Text::preferredHeight() const {
  const RectTransform* rt = rectTransform();
  float width = rt ? rt->rect().width : 0.0f;
  // The rectangle matters here only through its wrap width, so that width joins the cache key.
  // With overflow, or before the rectangle has a width, the height is that of the unwrapped lines.
  float at = hWrap_ == HorizontalWrapMode::Wrap && width > 0.0f ? width : 0.0f;
  uint64_t gen = TextMeasurer::generation();
  if (ownVersion() != prefHeightKey_ || gen != prefHeightGen_ || at != prefHeightAt_) {
    prefHeight_ = LayoutAt(fontSize_, at, {}, false).height;
    prefHeightKey_ = ownVersion();
    prefHeightGen_ = gen;
    prefHeightAt_ = at;
  }
  return prefHeight_;
}

void Text::BuildMesh(UiMesh& out) const { out.Clear(); }

MAW_COMPONENT(Text) {
  c.Base<Graphic>()
      .Property("text", &Text::text, &Text::SetText)
      .Property("font", &Text::font, &Text::SetFont)
      .Property("fontSize", &Text::fontSize, &Text::SetFontSize)
      .Property("fontStyle", &Text::fontStyle, &Text::SetFontStyle)
      .Property("alignment", &Text::alignment, &Text::SetAlignment)
      .Property("lineSpacing", &Text::lineSpacing, &Text::SetLineSpacing)
      .Property("richText", &Text::supportRichText, &Text::SetSupportRichText)
      .Property("horizontalOverflow", &Text::horizontalOverflow, &Text::SetHorizontalOverflow)
      .Property("verticalOverflow", &Text::verticalOverflow, &Text::SetVerticalOverflow)
      .Property("resizeTextForBestFit", &Text::resizeTextForBestFit, &Text::SetResizeTextForBestFit)
      .Property("resizeTextMinSize", &Text::resizeTextMinSize, &Text::SetResizeTextMinSize)
      .Property("resizeTextMaxSize", &Text::resizeTextMaxSize, &Text::SetResizeTextMaxSize);
}

}  // namespace engine
