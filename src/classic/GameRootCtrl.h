#pragma once
#include <any>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace classic {

class BossRootCtrl;
class OverRootCtrl;
class PlayerControler;

// The level root on the instantiated "Prefabs/GameRoot": owns the hole, the current level layout and the over
// and boss stages, and switches between them on the run's events.
class GameRootCtrl : public engine::Component {
 public:
  // Highest layout number; levels past it replay the saved CurLevel layout.
  static constexpr int kLastLayout = 12;

  GameRootCtrl() { DisableFrameHooks(); }

  engine::Ref<engine::Transform> _playerRoot;
  engine::Ref<engine::Transform> _levelRoot;
  engine::Ref<engine::Transform> _overRoot;
  engine::Ref<engine::Transform> _bossRoot;
  engine::Ref<engine::GameObject> _curLevel;
  engine::Ref<PlayerControler> _playerControler;
  engine::Ref<OverRootCtrl> _overRootCtrl;
  engine::Ref<BossRootCtrl> _bossRootCtrl;

  // Replaces the current layout with the one for the saved level, restarts the hole and counts the layout's
  // swallowable objects (every child but the floor).
  void createLevel();

  // The layout the saved level plays: OutLevel up to 12, else CurLevel (kept within 0-12).
  static int LayoutNumber(int outLevel, int curLevel);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void gameRestarte(const std::string& event_name, const std::any& udata);
  void overGameStart(const std::string& event_name, const std::any& udata);
  void overGameEnd(const std::string& event_name, const std::any& udata);
  void bossGameStart(const std::string& event_name, const std::any& udata);
  void bossGameEnd(const std::string& event_name, const std::any& udata);

  // Hole and level shown, a new layout built, both stages hidden.
  void BackToLevel();
  void FindRoots();
  void FindCanvas();
  void SetListening(bool on);
  static void Show(engine::Transform* root, bool visible);
};

}  // namespace classic
