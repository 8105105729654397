#pragma once
#include <functional>

#include "city/ui/BaseUI.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class Transform;
}

namespace City {

// The coin flight of the ranking screen: every coin image under "CoinObj" bursts out from a start point to a
// random spot around it, then flies to the end point, a "collectCoin" as each lands. Points are in the
// coordinates of the screen (both screens fill the same layer).
class CoinUI : public BaseUI {
 public:
  static constexpr float kScatter = 200, kMinLeg = 0.5f, kMaxLeg = 1.0f;

  engine::Ref<engine::Transform> coinObjTrans;
  engine::Vector2 floatPos;

  // onComplete runs after the last coin lands (at once when there are no coins), coinAni(0) when the coins
  // start towards the end point.
  void StartCoinAni(engine::Vector2 startPos, engine::Vector2 endPos, std::function<void()> onComplete,
                    std::function<void(float)> coinAni);
  void CoinFly(engine::Vector2 endPos, std::function<void()> onComplete, std::function<void(float)> coinAni);

 protected:
  void Awake() override;

 private:
  // Runs done once `count` legs have ended (at once for none).
  static std::function<void()> AfterAll(int count, std::function<void()> done);
};

}  // namespace City
