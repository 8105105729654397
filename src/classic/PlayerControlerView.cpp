// The hole's clock, its skin, its bus handlers, and what it hands to its camera and time bar.
#include "classic/Common.h"
#include "classic/LevelModel.h"
#include "classic/PlayerControler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/rendering/Animator.h"
#include "foundation/GameLocalMgr.h"

namespace classic {

void PlayerControler::subtractTimer() {
  _GameTime += engine::Time::deltaTime();
  if (_GameTime < 1) return;
  _GameTime -= 1;
  Common& common = Common::Instance();
  common._gameTimer -= 1;
  updateGameTimer();
  // Checked after the bar is redrawn, so the bar already shows the final value when the game ends.
  if (common._gameTimer <= 0) gameOver("False");
}

void PlayerControler::updateGameTimer() {
  const Common& common = Common::Instance();
  timeBar_.Show(common._gameTimer, common.FullRunTime());
}

void PlayerControler::setTween() { timeBar_.BuildPulse(); }

void PlayerControler::stretchCamera() { camera_.Stretch(); }

void PlayerControler::runCamera() {
  // The lambda captures nothing, so it does not need this object to be alive, and it reads the
  // level model when it is called rather than when the swing starts. Models other than Boss and
  // Track emit nothing here.
  camera_.Swing([] {
    auto model = LevelUtils::GetLevelModel(GameLocalMgr::Instance().CurLevelModel());
    if (model == LevelModel::Boss) EventMgr::Instance()->Emit(EventName::BossGameStart);
    if (model == LevelModel::Track) EventMgr::Instance()->Emit(EventName::overGameStart);
  });
}

void PlayerControler::updateHoleSkin(int index) {
  const auto& skins = Common::Instance()._holeSkins;
  if (index < 0 || index >= static_cast<int>(skins.size())) {
    engine::Debug::LogWarning("PlayerControler: no hole skin " + std::to_string(index));
    return;
  }
  // The skin's name doubles as the animator state to play. Without a ring or an animator the call
  // does nothing.
  auto* animator = DirectionRing ? DirectionRing->gameObject()->GetComponent<engine::Animator>() : nullptr;
  if (animator) animator->Play(skins[static_cast<size_t>(index)]->name);
}

void PlayerControler::OnUpdateGameBody(const std::string&, const std::any&) {
  const Common& common = Common::Instance();
  if (Effect_Magnet) Effect_Magnet->gameObject()->SetActive(common._isMagnet);
  if (Effect_AddSpeed) Effect_AddSpeed->gameObject()->SetActive(common._isaddSpeed);
  timeBar_.ShowTimeLeft(common._gameTimer);
  RefreshScale();
}

void PlayerControler::OnStretchCamera(const std::string&, const std::any&) { stretchCamera(); }
void PlayerControler::OnRunCamera(const std::string&, const std::any&) { runCamera(); }

void PlayerControler::OnUpdateHoleSkin(const std::string&, const std::any& udata) {
  // The pointer form of any_cast gives null on a type mismatch instead of throwing; the match is
  // exact, so a long or a size_t is refused too.
  if (const int* index = std::any_cast<int>(&udata))
    updateHoleSkin(*index);
  else
    engine::Debug::LogWarning("updateHoleSkin: the payload is not a skin index");
}

}  // namespace classic
