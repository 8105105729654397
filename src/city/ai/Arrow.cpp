/*
 * Shows and hides a marker icon with a scale animation and places it where the caller asks.
 * isShown makes repeated Show or Hide calls harmless, so a caller may repeat them without
 * restarting the animation.
 */
#include "city/ai/Arrow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"

namespace City {

void Arrow::Awake() {
  engine::Transform* icon = transform()->Find("Icon");
  arrowImg = icon ? icon->gameObject()->GetComponent<engine::Image>() : nullptr;
  if (arrowImg) arrowImg->SetEnabled(false);
}

void Arrow::Show() {
  if (isShown) return;
  isShown = true;
  if (!arrowImg) return;
  arrowImg->SetEnabled(true);
  // Starts from nothing so the icon pops in; OutBack swells slightly past full size before
  // settling.
  arrowImg->transform()->SetLocalScale({0, 0, 0});
  engine::DOScale(arrowImg->transform(), 1.0f, 1.0f).SetEase(engine::Ease::OutBack);
}

void Arrow::Hide() {
  if (!isShown) return;
  isShown = false;
  if (!arrowImg) return;
  engine::Ref<engine::Image> img = arrowImg;
  // The image stays enabled until the half-second shrink ends, and may be gone by then.
  engine::DOScale(arrowImg->transform(), 0.0f, 0.5f).SetEase(engine::Ease::OutBack).OnComplete([img] {
    if (img) img->SetEnabled(false);
  });
}

void Arrow::SetIconPosition(engine::Vector3 position, engine::Quaternion rotation) {
  transform()->SetPositionAndRotation(position, rotation);
  transform()->SetLocalScale({1, 1, 1});
}

MAW_COMPONENT_NAMED(Arrow, "City.Arrow") { c.Field("arrowImg", &Arrow::arrowImg).Field("isShown", &Arrow::isShown); }

}  // namespace City
