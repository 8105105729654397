/*
 * Builds child Text objects once in Start and from then on copies the source text's settings to
 * them in Sync, which runs at the end of Start and in each LateUpdate. outline and effectDistance
 * are read only while building, so changing them later moves nothing, whereas effectColor and
 * contrast take effect at the next Sync. If the object has no Text, no children are made and Sync
 * returns at once.
 */
#include "engine/ui/TextShadow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// Calls the setter only on a difference, so a frame in which nothing changed sets none of these
// properties again.
template <typename T, typename Get, typename Set>
void KeepInStep(T& to, const T& from, Get get, Set set) {
  if ((to.*get)() != (from.*get)()) (to.*set)((from.*get)());
}
}  // namespace

// With contrast, yellow (1, 1, 0) has luminance 0.886 and gets black copies; blue (0, 0, 1) has
// 0.114 and gets white ones. Exactly 0.5 gives white.
Color TextShadow::CopyColor(Color textColor) const {
  if (!contrast) return effectColor;
  float luminance = 0.299f * textColor.r + 0.587f * textColor.g + 0.114f * textColor.b;
  float v = luminance > 0.5f ? 0.0f : 1.0f;
  return Color(v, v, v, effectColor.a);
}

void TextShadow::Start() {
  source_ = gameObject()->GetComponent<Text>();
  if (!source_) return;
  Make();
  source_->SetCanvasAlpha(0);
  Sync();
}

// The face must be made last: it has to draw over the effect copies, and Sync recognises it by its
// place at the end of copies_.
void TextShadow::Make() {
  const Vector2 around[4] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
  int effects = outline ? 4 : 1;
  for (int i = 0; i <= effects; ++i) {
    bool face = i == effects;
    GameObject* copy = GameObject::Create(gameObject()->name() + (face ? "_face" : "_shadow"), true);
    copy->SetLayer(gameObject()->layer());
    copy->transform()->SetParent(transform(), false);
    auto* rt = static_cast<RectTransform*>(copy->transform());
    // An outline with effectDistance (3, -3) puts copies at (3, -3), (-3, -3), (3, 3) and (-3, 3).
    Vector2 offset = face ? Vector2{} : outline ? Vector2(around[i].x * effectDistance.x, around[i].y * effectDistance.y)
                                                : effectDistance;
    rt->SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, offset, {0, 0});
    auto* text = copy->AddComponent<Text>();
    text->SetRaycastTarget(false);
    copies_.emplace_back(text);
  }
}

void TextShadow::Sync() {
  const Text* src = source_.get();
  if (!src) return;
  Color effect = CopyColor(src->color());
  // Fades the effect with the text: 0.6 on a text at alpha 0.5 gives 0.3. This reads color(), not
  // the canvas alpha that Start set to 0, so the copies stay visible.
  effect.a *= src->color().a;
  for (size_t i = 0; i < copies_.size(); ++i) {
    Text* text = copies_[i].get();
    if (!text) continue;
    KeepInStep(*text, *src, &Text::text, &Text::SetText);
    KeepInStep(*text, *src, &Text::font, &Text::SetFont);
    KeepInStep(*text, *src, &Text::fontSize, &Text::SetFontSize);
    KeepInStep(*text, *src, &Text::fontStyle, &Text::SetFontStyle);
    KeepInStep(*text, *src, &Text::alignment, &Text::SetAlignment);
    KeepInStep(*text, *src, &Text::lineSpacing, &Text::SetLineSpacing);
    KeepInStep(*text, *src, &Text::supportRichText, &Text::SetSupportRichText);
    KeepInStep(*text, *src, &Text::horizontalOverflow, &Text::SetHorizontalOverflow);
    KeepInStep(*text, *src, &Text::verticalOverflow, &Text::SetVerticalOverflow);
    KeepInStep(*text, *src, &Text::resizeTextForBestFit, &Text::SetResizeTextForBestFit);
    KeepInStep(*text, *src, &Text::resizeTextMinSize, &Text::SetResizeTextMinSize);
    KeepInStep(*text, *src, &Text::resizeTextMaxSize, &Text::SetResizeTextMaxSize);
    text->SetColor(i + 1 == copies_.size() ? src->color() : effect);
  }
}

void TextShadow::LateUpdate() { Sync(); }

MAW_COMPONENT(TextShadow) {
  c.Field("effectColor", &TextShadow::effectColor)
      .Field("effectDistance", &TextShadow::effectDistance)
      .Field("outline", &TextShadow::outline)
      .Field("contrast", &TextShadow::contrast);
}

}  // namespace engine
