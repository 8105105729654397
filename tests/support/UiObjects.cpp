/*
 * Builds minimal UI objects in code, so tests need no layout files: a canvas, and images placed
 * under a parent.
 */
#include "support/UiObjects.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace maw::test {

using namespace engine;

GameObject* MakeCanvas(const char* name, bool raycaster) {
  GameObject* go = GameObject::Create(name, true);
  go->AddComponent<Canvas>();
  go->AddComponent<CanvasScaler>();
  if (raycaster) go->AddComponent<GraphicRaycaster>();
  return go;
}

Image* MakeImage(const char* name, GameObject* parent, Vector2 centre, Vector2 size) {
  GameObject* go = GameObject::Create(name, true);
  go->transform()->SetParent(parent->transform(), false);
  // The cast is unchecked: it relies on Create with true having given the object a RectTransform.
  auto* rt = static_cast<RectTransform*>(go->transform());
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(centre);
  return go->AddComponent<Image>();
}

}  // namespace maw::test
