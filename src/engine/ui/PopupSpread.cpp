/*
 * Staggers pop-ups and fades their text: Awake shifts each one by its place in a run shared by all
 * instances, and Update lowers the text's alpha as it ages.
 */
#include "engine/ui/PopupSpread.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
struct Run {
  // Far enough back that the first pop-up starts a run at 0.
  double lastTime = -1e9;
  int count = 0;
};
Run& CurrentRun() {
  static Run run;
  static const bool resettable = (OnProcessReset([] { run = Run{}; }), true);
  (void)resettable;
  return run;
}
}  // namespace

Vector2 PopupSpread::OffsetOf(int n) const {
  static const float kCycle[] = {0, -1, 1, -0.5f, 0.5f, -1.5f, 1.5f};
  constexpr int kSteps = static_cast<int>(sizeof(kCycle) / sizeof(kCycle[0]));
  // With the default fields, n = 3 gives (-40, 90); n = 8 wraps to the second sideways step but
  // the height stops at 7 rises: (-80, 210).
  return {kCycle[n % kSteps] * step, static_cast<float>(std::min(n, kSteps)) * rise};
}

void PopupSpread::Awake() {
  Run& run = CurrentRun();
  double now = Time::time();
  // The gap is measured from the previous pop-up, so a run may outlast the window; a clock that
  // went back starts a new run.
  run.count = now - run.lastTime <= window && now >= run.lastTime ? run.count + 1 : 0;
  run.lastTime = now;
  Vector2 offset = OffsetOf(run.count);
  Vector3 p = transform()->localPosition();
  transform()->SetLocalPosition({p.x + offset.x, p.y + offset.y, p.z});
  if (auto* text = GetComponent<Text>()) alpha_ = text->color().a;
}

void PopupSpread::Update() {
  age_ += Time::deltaTime();
  auto* text = GetComponent<Text>();
  if (!text || lifetime <= 0) return;
  // With the defaults, age 0.775 gives t = 0.5, half the starting alpha. The floor on the divisor
  // covers fadeFrom = 1.
  float t = std::clamp((age_ / lifetime - fadeFrom) / std::max(1.0f - fadeFrom, 1e-3f), 0.0f, 1.0f);
  Color c = text->color();
  c.a = alpha_ * (1.0f - t);
  text->SetColor(c);
}

MAW_COMPONENT(PopupSpread) {
  c.Field("step", &PopupSpread::step)
      .Field("rise", &PopupSpread::rise)
      .Field("window", &PopupSpread::window)
      .Field("lifetime", &PopupSpread::lifetime)
      .Field("fadeFrom", &PopupSpread::fadeFrom);
}

}  // namespace engine
