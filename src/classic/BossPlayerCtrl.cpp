/*
 * Chooses the figure's look by playing the animator state that bears the skin's name.
 */
#include "classic/BossPlayerCtrl.h"

#include "classic/Common.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/rendering/Animator.h"
#include "engine/scene/ComponentRegistry.h"

namespace classic {

void BossPlayerCtrl::PlaySkin(engine::GameObject* obj) {
  auto* animator = obj ? obj->GetComponentInChildren<engine::Animator>(true) : nullptr;
  if (!animator) return;
  std::string skin = Common::Instance().StageSkinName();
  // StageSkinName returns an empty string for an index outside the table; returning here leaves
  // the animator in its present state.
  if (skin.empty()) {
    engine::Debug::LogWarning("The hole's skin index is outside the HoleSkin table; the skin stays");
    return;
  }
  animator->Play(skin);
}

void BossPlayerCtrl::OnEnable() { PlaySkin(gameObject()); }

MAW_COMPONENT(BossPlayerCtrl) {}

}  // namespace classic
