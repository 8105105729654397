#include "classic/HoleTimeBar.h"

#include "classic/Common.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/rendering/Material.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Text.h"

namespace classic {

float HoleTimeBar::Angle(int secondsLeft, int fullTime) {
  return static_cast<float>(secondsLeft) / static_cast<float>(fullTime) * 360;
}

engine::Color HoleTimeBar::ColorAt(float angle) {
  if (angle > 180) return engine::Color::green();
  if (angle > 120) return engine::Color::yellow();
  return engine::Color::red();
}

void HoleTimeBar::Start() {
  if (parts_.bar) restScale_ = parts_.bar->localScale();
  BuildPulse();
}

void HoleTimeBar::BuildPulse() {
  engine::Transform* bar = parts_.bar.get();
  if (!bar) return;
  // A pulse killed half-way left the bar at some scale: the new one starts where the first did.
  bar->SetLocalScale(restScale_);
  parts_.pulse = engine::Sequence::Create();
  parts_.pulse.Append(engine::DOScale(bar, engine::Vector3{0.5f, 0.5f, 1}, 0.2f))
      .Append(engine::DOScale(bar, engine::Vector3{0.6f, 0.6f, 1}, 0.2f))
      .SetLoops(-1)
      .SetTarget(bar);
  parts_.pulse.Pause();
}

void HoleTimeBar::Reset(bool shown, int secondsLeft) {
  if (parts_.bar) parts_.bar->gameObject()->SetActive(shown);
  parts_.pulse.Pause();
  if (parts_.material) {
    parts_.material->SetColor("_MainColor", engine::Color::green());
    parts_.material->SetFloat("_Angle", 360);
  }
  ShowTimeLeft(secondsLeft);
}

void HoleTimeBar::ShowTimeLeft(int secondsLeft) {
  if (parts_.text) parts_.text->SetText(Common::FloatForTime(static_cast<float>(secondsLeft)));
}

void HoleTimeBar::Show(int secondsLeft, int fullTime) {
  ShowTimeLeft(secondsLeft);
  // The angle can pass 360 when seconds were added during the run: the bar is simply full.
  float angle = Angle(secondsLeft, fullTime);
  fill_.Run(AnimateFill(angle), [&] {
    if (parts_.material) parts_.material->SetFloat("_Angle", angle);
  });
  if (angle > 120) {
    parts_.pulse.Pause();
  } else {
    // Every menu opening kills all tweens of the game, this endless one too: build it again when it is gone.
    if (!parts_.pulse.IsActive()) BuildPulse();
    parts_.pulse.Play();
  }
  if (parts_.material) parts_.material->SetColor("_MainColor", ColorAt(angle));
}

void HoleTimeBar::StopPulse() { parts_.pulse.Pause(); }

engine::Coroutine HoleTimeBar::AnimateFill(float angle) {
  for (float t = 0; t < 1; t += engine::Time::deltaTime()) {
    if (parts_.material)
      parts_.material->SetFloat("_Angle", engine::Mathf::Lerp(parts_.material->GetFloat("_Angle"), angle, t));
    co_await engine::NextFrame();
  }
}

}  // namespace classic
