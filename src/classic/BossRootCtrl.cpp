/*
 * Answers the boss stage's outcome. Both outcomes emit overPanelOver at once; a victory also
 * starts a coroutine that waits, passes the level and opens the results. Awake looks up four child
 * parts, which this code only holds and registers as fields.
 */
#include "classic/BossRootCtrl.h"

#include "classic/BusListeners.h"
#include "classic/Common.h"
#include "classic/FindPart.h"
#include "classic/LevelResult.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "foundation/EventMgr.h"
#include "foundation/EventName.h"
#include "foundation/SoundMgr.h"
#include "foundation/SoundName.h"

namespace classic {

void BossRootCtrl::Awake() {
  _player = FindPart(transform(), "Player", "BossRootCtrl");
  _bulletRoot = FindPart(transform(), "BulletRoot", "BossRootCtrl");
  _groundRoot = FindPart(transform(), "GroundRoot", "BossRootCtrl");
  _camera = FindPart(transform(), "Camera", "BossRootCtrl");
  SetListening(true);
}

void BossRootCtrl::OnDestroy() { SetListening(false); }

void BossRootCtrl::SetListening(bool on) {
  SetBusListening<BossRootCtrl>(on, this,
                                {{EventName::BossGameVictory, &BossRootCtrl::OnBossGameVictory},
                                 {EventName::BossGameDefeat, &BossRootCtrl::OnBossGameDefeat}});
}

void BossRootCtrl::OnBossGameVictory(const std::string&, const std::any&) {
  EventMgr::Instance()->Emit(EventName::overPanelOver);
  // The wait runs in the coroutine, so the handler itself returns without holding up the event's
  // other listeners.
  StartCoroutine(Victory());
}

void BossRootCtrl::OnBossGameDefeat(const std::string&, const std::any&) {
  EventMgr::Instance()->Emit(EventName::overPanelOver);
}

engine::Coroutine BossRootCtrl::Victory() {
  co_await engine::WaitSeconds(kVictoryWait);
  // The defeat path in BossCameraCtrl sets the same index and plays the same sound before its
  // results.
  Common::Instance().curIndex = 1;
  SoundMgr::Instance()->play_one_shot(SoundName::Add_Multiple, false);
  // PassLevel comes before ShowResults, so the level is already passed when the screen is asked
  // for.
  LevelResult::PassLevel(LevelModel::Track);
  LevelResult::ShowResults();
}

MAW_COMPONENT(BossRootCtrl) {
  c.Field("_player", &BossRootCtrl::_player)
      .Field("_bulletRoot", &BossRootCtrl::_bulletRoot)
      .Field("_groundRoot", &BossRootCtrl::_groundRoot)
      .Field("_camera", &BossRootCtrl::_camera);
}

}  // namespace classic
