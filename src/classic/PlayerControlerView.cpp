// The hole's clock, time bar, camera moves and skin.
#include <algorithm>

#include "classic/Common.h"
#include "classic/LevelModel.h"
#include "classic/PlayerControler.h"
#include "classic_ui/EventMgr.h"
#include "classic_ui/EventName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/rendering/Animator.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Text.h"
#include "shell/GameLocalMgr.h"

namespace classic {

float PlayerControler::TimeBarAngle(int gameTimer, int fullTime) { return HoleTimeBar::Angle(gameTimer, fullTime); }

engine::Color PlayerControler::TimeBarColor(float angle) { return HoleTimeBar::ColorAt(angle); }

void PlayerControler::subtractTimer() {
  _GameTime += engine::Time::deltaTime();
  if (_GameTime < 1) return;
  _GameTime -= 1;
  Common& common = Common::Instance();
  common._gameTimer -= 1;
  updateGameTimer();
  if (common._gameTimer <= 0) gameOver("False");
}

void PlayerControler::updateGameTimer() {
  const Common& common = Common::Instance();
  timeBar_.Show(common._gameTimer, common._addTimer + GameLocalMgr::Instance().TimerLevel() + 20);
}

void PlayerControler::setTween() { timeBar_.BuildPulse(); }

void PlayerControler::stretchCamera() {
  float target = isStretchCamera ? kNormalFieldOfView : kStretchedFieldOfView;
  isStretchCamera = !isStretchCamera;
  fieldOfView_.Run(AnimateFieldOfView(target), [&] {
    if (_Camera) _Camera->fieldOfView = target;
  });
}

engine::Coroutine PlayerControler::AnimateFieldOfView(float target) {
  for (float t = 0; t < 1; t += 2 * engine::Time::deltaTime()) {
    if (_Camera) _Camera->fieldOfView = engine::Mathf::Lerp(_Camera->fieldOfView, target, t);
    co_await engine::NextFrame();
  }
  if (_Camera) _Camera->fieldOfView = target;
}

PlayerControler::ZoomPose PlayerControler::CurrentZoom() const {
  ZoomPose p;
  if (_Camera) p.camera = _Camera->transform()->localPosition();
  if (visuals) p.body = visuals->localScale();
  if (Effect_Magnet) p.effect = Effect_Magnet->localScale();
  return p;
}

PlayerControler::ZoomPose PlayerControler::SizeZoom(const ZoomPose& from) const {
  const float s = Common::Instance()._bodySize;
  return {_CameraPosArr[static_cast<size_t>(SizeIndex(s))], {s, 1, s}, {s, from.effect.y, s}};
}

void PlayerControler::ApplyZoom(const ZoomPose& from, const ZoomPose& to, float t) {
  if (_Camera) _Camera->transform()->SetLocalPosition(engine::Vector3::Lerp(from.camera, to.camera, t));
  if (visuals) visuals->SetLocalScale(engine::Vector3::Lerp(from.body, to.body, t));
  // Both effects take the magnet effect's scale.
  engine::Vector3 fx = engine::Vector3::Lerp(from.effect, to.effect, t);
  if (Effect_Magnet) Effect_Magnet->SetLocalScale(fx);
  if (Effect_AddSpeed) Effect_AddSpeed->SetLocalScale(fx);
}

engine::Coroutine PlayerControler::AnimateZoomOut(ZoomPose from, ZoomPose to) {
  for (float t = 0; t < 1; t += 2 * engine::Time::deltaTime()) {
    ApplyZoom(from, to, t);
    co_await engine::NextFrame();
  }
  ApplyZoom(from, to, 1);  // the last frame lands on the new size exactly
}

void PlayerControler::runCamera() {
  if (!_Camera) return;
  engine::Transform* cam = _Camera->transform();
  engine::Sequence group = engine::Sequence::Create();
  group.Append(engine::DOLocalMove(cam, engine::Vector3{0, 0, 0}, 1.2f))
      .Join(engine::DOLocalRotate(cam, engine::Vector3{90, 0, 0}, 1.5f))
      .SetTarget(cam)
      .OnComplete([] {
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
  if (const int* index = std::any_cast<int>(&udata))
    updateHoleSkin(*index);
  else
    engine::Debug::LogWarning("updateHoleSkin: the payload is not a skin index");
}

}  // namespace classic
