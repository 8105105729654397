/*
 * Wires two buttons to the same action, hiding the chooser and then loading a scene. The callbacks
 * hold just the scene name, a string literal that outlives the panel, so they need no reference to
 * it.
 */
#include "city_ui/GameMainUI.h"

#include "city/ui/UIMgr.h"
#include "city/ui/UIName.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"

namespace City {

void GameMainUI::Awake() {
  BaseUI::Awake();
  auto go = [](const char* scene) {
    return [scene] {
      UIMgr::Inst().HideUI(UIName::GameMainUI);
      engine::SceneManager::LoadScene(scene);
    };
  };
  if (auto* b = GetControl<engine::Button>("BlackBtn")) b->onClick.AddListener(go("sceneMain"));
  if (auto* b = GetControl<engine::Button>("CityBtn")) b->onClick.AddListener(go("cityScenesMain"));
}

MAW_COMPONENT_NAMED(GameMainUI, "City.GameMainUI") { c.Base<BaseUI>(); }

}  // namespace City
