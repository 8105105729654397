/*
 * Switches the game between the hole on its level, the over stage and the boss stage by showing
 * and hiding four child roots as bus events arrive. Awake looks up the parts and subscribes, Start
 * hides the over stage and builds the first layout, and OnDestroy unsubscribes. The events that
 * end a stage or restart the game go through BackToLevel, which builds the layout anew from the
 * save. createLevel also resets the swallow counters held in Common.
 */
#include "classic/GameRootCtrl.h"

#include <algorithm>

#include "classic/BossRootCtrl.h"
#include "classic/BusListeners.h"
#include "classic/Common.h"
#include "classic/FindPart.h"
#include "classic/OverRootCtrl.h"
#include "classic/PlayerControler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "foundation/EventMgr.h"
#include "foundation/EventName.h"
#include "foundation/GameLocalMgr.h"
#include "foundation/ResMgr.h"

namespace classic {

// Levels 0 to 12 play the layout of their own number, and a negative one plays 0. Past 12 the
// saved CurLevel decides: OutLevel 13 with CurLevel 5 gives 5, with CurLevel 40 gives 12.
int GameRootCtrl::LayoutNumber(int outLevel, int curLevel) {
  if (outLevel <= kLastLayout) return std::max(outLevel, 0);
  // A save from elsewhere may hold any CurLevel; every number must name an existing layout.
  return std::clamp(curLevel, 0, kLastLayout);
}

void GameRootCtrl::Awake() {
  FindRoots();
  FindCanvas();
  // A root that was not found leaves its controller null too, so later uses test for null before
  // calling it.
  if (_playerRoot) _playerControler = _playerRoot->gameObject()->GetComponent<PlayerControler>();
  if (_overRoot) _overRootCtrl = _overRoot->gameObject()->GetComponent<OverRootCtrl>();
  if (_bossRoot) _bossRootCtrl = _bossRoot->gameObject()->GetComponent<BossRootCtrl>();
  SetListening(true);
}

void GameRootCtrl::FindRoots() {
  engine::Transform* self = transform();
  constexpr engine::LogLevel kMissing = engine::LogLevel::Error;
  _playerRoot = FindPart(self, "PlayerRoot", "GameRootCtrl", kMissing);
  _levelRoot = FindPart(self, "LevelRoot", "GameRootCtrl", kMissing);
  _overRoot = FindPart(self, "OverRoot", "GameRootCtrl", kMissing);
  _bossRoot = FindPart(self, "BossRoot", "GameRootCtrl", kMissing);
}

void GameRootCtrl::FindCanvas() {
  engine::GameObject* go = engine::GameObject::Find("Canvas");
  engine::Canvas* canvas = go ? go->GetComponent<engine::Canvas>() : nullptr;
  if (!canvas) engine::Debug::LogWarning("GameRootCtrl: no scene object \"Canvas\" with a canvas");
  // Written even when null, so Common does not keep a canvas from an earlier scene.
  Common::Instance()._canvas = canvas;
}

void GameRootCtrl::Start() {
  Show(_overRoot, false);
  createLevel();
}

void GameRootCtrl::OnDestroy() { SetListening(false); }

// Awake and OnDestroy share this one table, so what is subscribed is also unsubscribed; a new
// handler needs only a row here.
void GameRootCtrl::SetListening(bool on) {
  SetBusListening<GameRootCtrl>(on, this,
                                {{EventName::gameRestarte, &GameRootCtrl::gameRestarte},
                                 {EventName::overGameStart, &GameRootCtrl::overGameStart},
                                 {EventName::overGameEnd, &GameRootCtrl::overGameEnd},
                                 {EventName::BossGameStart, &GameRootCtrl::bossGameStart},
                                 {EventName::BossGameEnd, &GameRootCtrl::bossGameEnd}});
}

void GameRootCtrl::Show(engine::Transform* root, bool visible) {
  if (root) root->gameObject()->SetActive(visible);
}

void GameRootCtrl::createLevel() {
  GameLocalMgr& save = GameLocalMgr::Instance();
  int layout = LayoutNumber(save.OutLevel(), save.CurLevel());
  if (_curLevel) engine::Object::Destroy(_curLevel.get());
  // Cleared here so that with a missing template _curLevel is null and the count at the end is
  // skipped.
  _curLevel.reset();

  std::string path = "Prefabs/Levels/Level" + std::to_string(layout);
  auto level = ResMgr::Instance()->GetAssetCache<engine::Template>(path);
  Common& common = Common::Instance();
  common._levelCurChild = 0;
  if (!level) {
    // Nothing to play: an empty field rather than a crash, and the fault in the log.
    engine::Debug::LogError("GameRootCtrl: the layout \"" + path + "\" is missing");
    common._levelMaxChild = 0;
  } else {
    _curLevel = engine::Object::Instantiate(level, _levelRoot.get());
  }
  // The hole restarts even when no layout could be built.
  if (_playerControler) _playerControler->Restart();
  // The floor is a child too and is not counted: 9 children give 8 to swallow, and a layout
  // without children gives 0 rather than -1.
  if (_curLevel) common._levelMaxChild = std::max(_curLevel->transform()->childCount() - 1, 0);
}

// A restart opens the menu, whose display is the hole on its level: one that comes while a stage is shown
// (the lose screen's close) leaves that stage too.
void GameRootCtrl::gameRestarte(const std::string&, const std::any&) { BackToLevel(); }

void GameRootCtrl::overGameStart(const std::string&, const std::any&) {
  Show(_playerRoot, false);
  Show(_levelRoot, false);
  Show(_overRoot, true);
  // Called once the stage is visible; init places the run from the save and the score as they are
  // now.
  if (_overRootCtrl) _overRootCtrl->init();
}

// Either end event closes whichever stage is shown: a win screen left by a quit can name the other stage.
void GameRootCtrl::overGameEnd(const std::string&, const std::any&) { BackToLevel(); }

void GameRootCtrl::bossGameEnd(const std::string&, const std::any&) { BackToLevel(); }

// The hole and level roots are active again before createLevel fills the one and restarts the
// other.
void GameRootCtrl::BackToLevel() {
  Show(_playerRoot, true);
  Show(_levelRoot, true);
  createLevel();
  Show(_overRoot, false);
  Show(_bossRoot, false);
}

void GameRootCtrl::bossGameStart(const std::string&, const std::any&) {
  Show(_playerRoot, false);
  Show(_levelRoot, false);
  Show(_overRoot, false);
  Show(_bossRoot, true);
}

MAW_COMPONENT(GameRootCtrl) {
  c.Field("_playerRoot", &GameRootCtrl::_playerRoot)
      .Field("_levelRoot", &GameRootCtrl::_levelRoot)
      .Field("_overRoot", &GameRootCtrl::_overRoot)
      .Field("_bossRoot", &GameRootCtrl::_bossRoot)
      .Field("_curLevel", &GameRootCtrl::_curLevel)
      .Field("_playerControler", &GameRootCtrl::_playerControler)
      .Field("_overRootCtrl", &GameRootCtrl::_overRootCtrl)
      .Field("_bossRootCtrl", &GameRootCtrl::_bossRootCtrl);
}

}  // namespace classic
