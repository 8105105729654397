#pragma once
#include <functional>

#include "classic_ui/UI_ctrl.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace classic {

// "UI_CoinTween": the coins of a payout burst out from a point, then fly to the coin counter, one clip per
// arrival. Positions are local to "CoinRoot", which lies where the win screen's own origin is.
class UI_CoinTween_Ctrl : public UI_ctrl {
 public:
  static constexpr float kBurst = 200.0f;
  static constexpr float kMinLeg = 0.5f, kMaxLeg = 1.0f;

  engine::Ref<engine::GameObject> CoinRoot;
  int childCount = 0;
  int curIndex = 0;

  void OnCreate() override;
  // Every coin bursts out from startPos; when all have, oneComplete runs and they fly to endPos; when all have
  // arrived, onComplete runs and the overlay removes itself.
  void coinTweenStart(engine::Vector2 startPos, engine::Vector2 endPos, std::function<void()> onComplete,
                      std::function<void()> oneComplete);
  void coinRun(engine::Vector2 endPos, std::function<void()> onComplete);
};

}  // namespace classic
