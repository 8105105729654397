/*
 * Decides whether an object may be interacted with by walking the canvas groups from it up to the
 * root, stopping at the first enabled group that refuses.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

namespace {
template <class F>
void ForEachGroup(const GameObject* go, F&& f) {
  for (const GameObject* g = go; g; g = g->parentObject()) {
    for (CanvasGroup* group : g->GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      if (!f(*group)) return;
      // Tested after f, so a group that ignores its parents still has its own say; disabled groups
      // never get here and cannot cut the walk short.
      if (group->ignoreParentGroups()) return;
    }
  }
}
}  // namespace

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
  bool ok = true;
  ForEachGroup(go, [&](const CanvasGroup& g) {
    ok = g.interactable();
    return ok;
  });
  return ok;
}

MAW_COMPONENT(CanvasGroup) {
  c.Property("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha)
      .Property("interactable", &CanvasGroup::interactable, &CanvasGroup::SetInteractable)
      .Property("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::SetBlocksRaycasts)
      .Property("ignoreParentGroups", &CanvasGroup::ignoreParentGroups, &CanvasGroup::SetIgnoreParentGroups);
}

}  // namespace engine
