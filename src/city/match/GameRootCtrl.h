#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace City {

// The level root, added to the "CityGameRoot" copy by the preload. It builds the selected level with a preview
// hole at its "PreviewPoint" and enters the main game, whose "StartLevel" places the player's hole at a random
// start point and the AI holes around it. "UpdateLevel" and "RestartGame" rebuild at once, "ClearLevel" tears
// everything down.
class GameRootCtrl : public engine::Component {
 public:
  engine::Ref<engine::Transform> levelRootTrans;
  engine::Ref<engine::Transform> aiPlayerRootTrans;
  engine::Ref<engine::GameObject> curLevelObj;
  engine::Ref<engine::Transform> previewPointTrans;
  engine::Ref<engine::Transform> startPointsTrans;
  engine::Ref<engine::GameObject> playerRootObj;

  GameRootCtrl() { DisableFrameHooks(); }

  void CreateLevel();
  // Level, player root and AI holes destroyed; ranking, AI list and used names cleared; Common reset.
  void ClearLevel();
  void CreatePlayer();
  void CreateAI();

  // "Gulpvale/Levels/CityLevel<n>" for the saved level index; level 0 (with a warning) when it has none.
  static int LevelTemplateIndex(int levelIndex);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnStartLevel();
  void OnRestartGame();
  void OnUpdateLevel();
  void OnClearLevel();
  void SetListening(bool on);
};

}  // namespace City
