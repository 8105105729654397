#include "classic_ui/TestScene.h"

#include "ads/AdsPort.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"

namespace classic {

void TestScene::Awake() {
  nimb::Ads::showMoreGamesWidget(nimb::NimbAdParame(transform(), 0, 400, -1, -1, 0.8f));
  // A button on the same object is the way back.
  if (auto* button = gameObject()->GetComponent<engine::Button>()) button->onClick.AddListener([this] {
    onBtnClickListener();
  });
}

void TestScene::onBtnClickListener() { engine::SceneManager::LoadScene(0); }

MAW_COMPONENT(TestScene) {}

}  // namespace classic
