/*
 * Keeps the state that drawable UI elements share and condenses it into a version number that
 * callers can compare to detect a change. Setters for drawn state compare first and raise version_
 * only when the value differs. Both cross-fades go through StartFade, which either writes the
 * target at once or starts the Fade coroutine; either way the multiplier is written through
 * SetCanvasColor, so a running fade raises the version as it goes.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Time.h"
#include "engine/rendering/Material.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace engine {

Graphic::Graphic() : UIBehaviour(kGraphic) { DisableFrameHooks(); }
Graphic::~Graphic() = default;

void Graphic::SetColor(Color c) {
  if (c == color_) return;
  color_ = c;
  ++version_;
}

void Graphic::SetRaycastTarget(bool v) { raycastTarget_ = v; }

void Graphic::SetMaterial(std::shared_ptr<Material> m) {
  if (m == material_) return;
  material_ = std::move(m);
  ++version_;
}

void Graphic::SetCanvasColor(Color c) {
  if (c == canvasColor_) return;
  canvasColor_ = c;
  ++version_;
}

void Graphic::SetCanvasAlpha(float a) {
  Color c = canvasColor_;
  c.a = a;
  SetCanvasColor(c);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  Color to = canvasColor_;
  to.a = alpha;
  StartFade(to, duration, ignoreTimeScale);
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
  Color to = target;
  if (!useAlpha) to.a = canvasColor_.a;
  StartFade(to, duration, ignoreTimeScale);
}

void Graphic::StartFade(Color to, float duration, bool ignoreTimeScale) {
  // Two running fades would both write canvasColor_ each frame, so the older one is stopped first.
  if (fade_) StopCoroutine(fade_);
  fade_ = {};
  // With a duration of 0 the loop in Fade would never run and the target would never be applied,
  // so it is set here.
  if (duration <= 0.0f || !gameObject()->activeInHierarchy()) {
    SetCanvasColor(to);
    return;
  }
  // Starting from the current multiplier lets an interrupted fade continue from where it stood,
  // without a jump.
  fade_ = StartCoroutine(Fade(canvasColor_, to, duration, ignoreTimeScale));
}

Coroutine Graphic::Fade(Color from, Color to, float duration, bool ignoreTimeScale) {
  float t = 0.0f;
  while (t < duration) {
    co_await NextFrame();
    t += ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    SetCanvasColor(Color::Lerp(from, to, t / duration));
  }
  // The loop suspends before its first step, so this runs after StartFade has stored the handle
  // and leaves no finished coroutine to stop later.
  fade_ = {};
}

uint64_t Graphic::version() const {
  // Both counters only grow, so their sum changes whenever either does.
  const RectTransform* rt = rectTransform();
  return version_ + (rt ? rt->rectVersion() : 0);
}

RectTransform* Graphic::rectTransform() const {
  // An object's transform never changes, so one cast is enough.
  if (!rect_ && gameObject()) rect_ = RectTransform::Of(transform());
  return rect_;
}

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

void Graphic::BuildMesh(UiMesh& out) const {
  out.Clear();
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  out.AddQuad(r.min(), r.max(), {0, 0}, {1, 1}, color_);
}

bool Graphic::IsRaycastLocationValid(Vector2, Camera*) const { return true; }

MAW_COMPONENT(Graphic) {
  c.NoFactory()
      .Property("color", &Graphic::color, &Graphic::SetColor)
      .Property("raycastTarget", &Graphic::raycastTarget, &Graphic::SetRaycastTarget)
      .Property("material", &Graphic::material, &Graphic::SetMaterial);
}

}  // namespace engine
