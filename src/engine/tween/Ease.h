#pragma once

namespace engine {

// Easing curves (Penner's formulas). Tweens default to OutQuad unless Tweens::SetDefaultEase says otherwise.
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

struct Easing {
  // Eased progress for t in [0, 1]; exactly 0 at t <= 0 and exactly 1 at t >= 1. Back and Elastic overshoot
  // in between.
  static float Evaluate(Ease ease, float t);
  // "OutQuad" -> Ease::OutQuad; false when unknown.
  static bool Parse(const char* name, Ease& out);
  static const char* Name(Ease ease);
};

}  // namespace engine
