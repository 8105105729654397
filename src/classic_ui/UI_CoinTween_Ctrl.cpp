/*
 * Moves a row of coin objects in two waves of tweens, a random burst and then a shared flight, and
 * reports the end of each wave to the caller. Both waves count finished tweens in curIndex against
 * childCount, so the burst must set the counter back to zero before the flight starts. OnCreate
 * has to run before coinTweenStart, since it binds the root that holds the coins.
 */
#include "classic_ui/UI_CoinTween_Ctrl.h"

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "foundation/SoundMgr.h"
#include "foundation/SoundName.h"

namespace classic {

namespace {
std::vector<engine::Transform*> Coins(const engine::Ref<engine::GameObject>& root) {
  return root ? root->transform()->children() : std::vector<engine::Transform*>{};
}
float Leg() { return engine::Random::Range(UI_CoinTween_Ctrl::kMinLeg, UI_CoinTween_Ctrl::kMaxLeg); }
}  // namespace

void UI_CoinTween_Ctrl::OnCreate() {
  UI_ctrl::OnCreate();
  CoinRoot = View("CoinRoot");
  childCount = CoinRoot ? CoinRoot->transform()->childCount() : 0;
  curIndex = 0;
}

void UI_CoinTween_Ctrl::coinTweenStart(engine::Vector2 startPos, engine::Vector2 endPos,
                                       std::function<void()> onComplete, std::function<void()> oneComplete) {
  std::vector<engine::Transform*> coins = Coins(CoinRoot);
  // In this case oneComplete still runs before onComplete, the same order as in a real flight.
  if (coins.empty()) {
    // Nothing to fly: the steps after the flight still happen.
    if (oneComplete) oneComplete();
    if (onComplete) onComplete();
    return;
  }
  engine::Ref<UI_CoinTween_Ctrl> self = this;
  auto burstDone = [self, endPos, onComplete, oneComplete] {
    // Each coin has its own random duration, so the last one to finish opens the next wave: with
    // 10 coins, nine callbacks return here and the tenth goes on.
    if (!self || ++self->curIndex < self->childCount) return;
    self->curIndex = 0;
    self->coinRun(endPos, onComplete);
    if (oneComplete) oneComplete();
  };
  for (engine::Transform* coin : coins) {
    coin->SetLocalPosition(engine::Vector3(startPos.x, startPos.y, 0));
    float dx = engine::Random::Range(-kBurst, kBurst);
    float dy = engine::Random::Range(-kBurst, kBurst);
    engine::DOLocalMove(coin, engine::Vector3(startPos.x + dx, startPos.y + dy, 0), Leg()).OnComplete(burstDone);
  }
}

void UI_CoinTween_Ctrl::coinRun(engine::Vector2 endPos, std::function<void()> onComplete) {
  engine::Ref<UI_CoinTween_Ctrl> self = this;
  auto arrived = [self, onComplete] {
    if (!self) return;
    SoundMgr::Instance()->play_sound(SoundName::addCoin, false);
    // The clip above plays for each coin, but the callback and the removal wait for the last
    // arrival, 1 to 2 s after the start.
    if (++self->curIndex < self->childCount) return;
    if (onComplete) onComplete();
    self->RemoveSelf();
  };
  for (engine::Transform* coin : Coins(CoinRoot))
    engine::DOLocalMove(coin, engine::Vector3(endPos.x, endPos.y, 0), Leg()).OnComplete(arrived);
}

MAW_COMPONENT(UI_CoinTween_Ctrl) {
  c.Base<UI_ctrl>()
      .Field("CoinRoot", &UI_CoinTween_Ctrl::CoinRoot)
      .Field("childCount", &UI_CoinTween_Ctrl::childCount)
      .Field("curIndex", &UI_CoinTween_Ctrl::curIndex);
}

}  // namespace classic
