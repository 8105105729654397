#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Font;

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

// A text in the rectangle: font, size, style, alignment, line spacing, optional rich-text tags. Layout goes
// through the installed TextMeasurer (see TextMeasurer.h), so preferred sizes exist headless; the drawing back
// end draws the glyphs of layout() with its font.
class Text : public Graphic, public ContentLayoutElement {
 public:
  Text();
  ~Text() override;

  const std::string& text() const { return text_; }
  void SetText(std::string t);
  const std::shared_ptr<Font>& font() const { return font_; }
  void SetFont(std::shared_ptr<Font> f);
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle s);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a);
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float v);
  bool supportRichText() const { return richText_; }
  void SetSupportRichText(bool v);
  HorizontalWrapMode horizontalOverflow() const { return hWrap_; }
  void SetHorizontalOverflow(HorizontalWrapMode m);
  VerticalWrapMode verticalOverflow() const { return vWrap_; }
  void SetVerticalOverflow(VerticalWrapMode m);
  // Best fit: the layout uses the largest size from min to max at which the text fits the rectangle.
  bool resizeTextForBestFit() const { return bestFit_; }
  void SetResizeTextForBestFit(bool v);
  int resizeTextMinSize() const { return bestMin_; }
  void SetResizeTextMinSize(int v);
  int resizeTextMaxSize() const { return bestMax_; }
  void SetResizeTextMaxSize(int v);

  // The text in styled runs (tags applied when rich text is on); colours are final.
  const std::vector<TextRun>& runs() const;
  // The text without tags.
  std::string plainText() const;
  // Lines as drawn in the current rectangle (positions relative to the rectangle's top-left).
  const TextLayoutResult& layout() const;
  // The font size the layout uses (differs from fontSize with best fit).
  int cachedFontSize() const;

  void BuildMesh(UiMesh& out) const override;  // empty: glyphs come from the font

  float preferredWidth() const override;
  float preferredHeight() const override;

 private:
  void Changed();
  std::vector<TextRun> RunsAt(int size) const;
  TextLayoutResult LayoutAt(int size, float wrapWidth, Vector2 area, bool truncate) const;
  int BestFitSize(Vector2 area) const;

  std::string text_;
  std::shared_ptr<Font> font_;
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  float lineSpacing_ = 1.0f;
  bool richText_ = true;
  HorizontalWrapMode hWrap_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode vWrap_ = VerticalWrapMode::Truncate;
  bool bestFit_ = false;
  int bestMin_ = 10;
  int bestMax_ = 40;

  // Caches keyed by what they depend on.
  mutable std::vector<TextRun> runs_;
  mutable uint64_t runsKey_ = 0;
  mutable TextLayoutResult layout_;
  mutable uint64_t layoutKey_ = 0;
  mutable uint64_t layoutGen_ = 0;
  mutable Vector2 layoutArea_{-1.0f, -1.0f};
  mutable int layoutSize_ = 0;
  // Preferred sizes, asked for by layout groups every pass.
  mutable float prefWidth_ = 0.0f, prefHeight_ = 0.0f, prefHeightAt_ = -1.0f;
  mutable uint64_t prefWidthKey_ = 0, prefHeightKey_ = 0, prefWidthGen_ = 0, prefHeightGen_ = 0;
  uint64_t contentVersion_ = 1;
};

}  // namespace engine
