/*
 * Places the boss stage's camera and, on BossGameDefeat, tweens it aside and closes the run. The
 * position and rotation tweens start together and last equally long; the end of the rotation banks
 * the score and opens the results, so the result screen depends on that tween finishing.
 */
#include "classic/BossCameraCtrl.h"

#include "classic/BusListeners.h"
#include "classic/Common.h"
#include "classic/LevelResult.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "foundation/EventMgr.h"
#include "foundation/EventName.h"
#include "foundation/SoundMgr.h"
#include "foundation/SoundName.h"

namespace classic {

void BossCameraCtrl::Awake() {
  ResetPose();
  SetListening(true);
}

void BossCameraCtrl::OnEnable() { ResetPose(); }

void BossCameraCtrl::OnDestroy() { SetListening(false); }

void BossCameraCtrl::SetListening(bool on) {
  SetBusListening<BossCameraCtrl>(on, this, {{EventName::BossGameDefeat, &BossCameraCtrl::OnBossGameDefeat}});
}

void BossCameraCtrl::ResetPose() {
  // Tweens go first: a swing still running would keep moving the transform away from the pose set
  // below.
  engine::Tweens::Kill(transform());
  transform()->SetLocalPosition({0, 6.5f, -14});
  transform()->SetLocalRotation(engine::Quaternion::Euler(15, 0, 0));
}

void BossCameraCtrl::OnBossGameDefeat(const std::string&, const std::any&) {
  engine::DOLocalMove(transform(), engine::Vector3{2, 2.3f, -14}, kSwingSeconds).SetEase(engine::Ease::OutBounce);
  // Only this tween carries the completion, so the score is banked once per swing.
  engine::DOLocalRotate(transform(), engine::Vector3{2.5f, 0, -35}, kSwingSeconds)
      .SetEase(engine::Ease::OutBounce)
      .OnComplete([] {
        Common& common = Common::Instance();
        common.curIndex = 1;
        SoundMgr::Instance()->play_one_shot(SoundName::Add_Multiple, false);
        LevelResult::BankRun(common._curGameScore);
        LevelResult::ShowResults();
      });
}

MAW_COMPONENT(BossCameraCtrl) {}

}  // namespace classic
