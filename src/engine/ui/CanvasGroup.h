#pragma once
#include "engine/ui/UIBehaviour.h"
#include "engine/math/Mathf.h"

namespace engine {

// Alpha, interactivity and ray-cast blocking for a whole subtree. Groups multiply down the tree (alpha) or
// combine with AND (interactable, blocksRaycasts) until a group that ignores its parents.
class CanvasGroup : public UIBehaviour {
 public:
  CanvasGroup() : UIBehaviour(kCanvasGroup) { DisableFrameHooks(); }

  float alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = Mathf::Clamp01(a); }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool v) { interactable_ = v; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

  // Whether the enabled groups on this object and above it allow interaction. (Alpha and ray-cast blocking are
  // combined by the UI pass as it walks the tree.)
  static bool AllowsInteraction(const GameObject* go);

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
