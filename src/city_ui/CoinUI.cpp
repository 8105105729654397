/*
 * Plays the coin flight as two legs of tweens, each closed by a shared countdown. StartCoinAni
 * scatters the children of coinObjTrans, and once the last has arrived CoinFly sends them all to
 * the end point. When the last lands there, the panel is hidden and the caller's callback runs.
 * Every coin draws its own time, so a leg lasts as long as its slowest coin.
 */
#include "city_ui/CoinUI.h"

#include <memory>
#include <vector>

#include "city/ui/UIMgr.h"
#include "city/ui/UIName.h"
#include "city_foundation/MusicMgr.h"
#include "city_ui/PanelKit.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"

namespace City {

namespace {
float LegTime() { return engine::Random::Range(CoinUI::kMinLeg, CoinUI::kMaxLeg); }
engine::Vector3 At(engine::Vector2 p) { return {p.x, p.y, 0}; }
}  // namespace

void CoinUI::Awake() {
  BaseUI::Awake();
  if (engine::GameObject* coins = ChildObject(*this, "CoinObj")) coinObjTrans = coins->transform();
}

std::function<void()> CoinUI::AfterAll(int count, std::function<void()> done) {
  auto left = std::make_shared<int>(count);
  if (count <= 0) {
    if (done) done();
    return [] {};
  }
  // The counter is held by a shared_ptr because each tween gets its own copy of this function, and
  // all copies must count down together. With 3 coins the third call reaches 0 and runs done; a
  // later call would go below 0 and do nothing.
  return [left, done = std::move(done)] {
    if (--*left == 0 && done) done();
  };
}

void CoinUI::StartCoinAni(engine::Vector2 startPos, engine::Vector2 endPos, std::function<void()> onComplete,
                          std::function<void(float)> coinAni) {
  std::vector<engine::Transform*> coins;
  if (coinObjTrans) coins = coinObjTrans->children();
  // With no coins to scatter, AfterAll starts the flight at once.
  engine::Ref<CoinUI> self = this;
  // The tweens can end after the panel has gone, so the callback holds a checked reference and
  // drops the second leg if it is empty.
  auto scattered = AfterAll(static_cast<int>(coins.size()),
                           [self, endPos, onComplete = std::move(onComplete), coinAni = std::move(coinAni)] {
                             if (self) self->CoinFly(endPos, onComplete, coinAni);
                           });
  for (engine::Transform* coin : coins) {
    coin->SetLocalPosition(At(startPos));
    float x = engine::Random::Range(-kScatter, kScatter);
    float y = engine::Random::Range(-kScatter, kScatter);
    // Overwritten for each coin; the tween below gets the position by value, so every coin keeps
    // its own spot.
    floatPos = startPos + engine::Vector2(x, y);
    engine::DOLocalMove(coin, At(floatPos), LegTime()).OnComplete(scattered);
  }
}

void CoinUI::CoinFly(engine::Vector2 endPos, std::function<void()> onComplete, std::function<void(float)> coinAni) {
  if (coinAni) coinAni(0);
  std::vector<engine::Transform*> coins;
  if (coinObjTrans) coins = coinObjTrans->children();
  auto landed = AfterAll(static_cast<int>(coins.size()), [onComplete] {
    UIMgr::Inst().HideUI(UIName::CoinUI);
    if (onComplete) onComplete();
  });
  for (engine::Transform* coin : coins)
    engine::DOLocalMove(coin, At(endPos), LegTime()).OnComplete([landed] {
      MusicMgr::Inst().PlaySound("collectCoin");
      landed();
    });
}

MAW_COMPONENT_NAMED(CoinUI, "City.CoinUI") {
  c.Base<BaseUI>().Field("coinObjTrans", &CoinUI::coinObjTrans).Field("floatPos", &CoinUI::floatPos);
}

}  // namespace City
