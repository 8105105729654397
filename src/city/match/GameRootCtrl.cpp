/*
 * Builds and tears down the level, the player's hole and the AI holes, driven by EventCenter
 * events. Start loads the saved level with a preview hole in it and then changes the procedure.
 * The start event replaces the preview with a playing hole and spawns the AI holes around it.
 * Restart and level update both clear everything and build the preview state again, while the
 * clear event only tears down.
 */
#include "city/match/GameRootCtrl.h"

#include <string>
#include <vector>

#include "city/ai/AIPlayerCtrl.h"
#include "city/ai/ArrowMgr.h"
#include "city/hole/City_PlayerCtrl.h"
#include "city/match/AIMgr.h"
#include "city/match/RandomMgr.h"
#include "city/match/RankingMgr.h"
#include "city_foundation/Common.h"
#include "city_foundation/EventCenter.h"
#include "city_foundation/EventName.h"
#include "city_foundation/PathData.h"
#include "city_foundation/ResMgr.h"
#include "city_foundation/ResourceMgr.h"
#include "city_foundation/data/GameDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "foundation/ProcedureManager.h"

namespace City {

namespace {
// Logs a missing template and returns null, so callers have to check the result.
std::shared_ptr<engine::Template> HoleTemplate(const char* name, const char* path) {
  auto t = ResourceMgr::Inst().Request<engine::Template>("prefabs", name, AssetPathData::PrefabsPath, path);
  if (!t) engine::Debug::LogError(std::string("GameRootCtrl: the page \"prefabs\" has no ") + name);
  return t;
}

std::string LevelPath(int index) { return std::string(PathData::LevelPath) + "CityLevel" + std::to_string(index); }
}  // namespace

void GameRootCtrl::Awake() {
  auto part = [this](const char* n) {
    engine::Transform* t = transform()->Find(n);
    if (!t) engine::Debug::LogError(std::string("GameRootCtrl: no child \"") + n + "\"");
    return t;
  };
  levelRootTrans = part("LevelRoot");
  aiPlayerRootTrans = part("AIPlayerRoot");
  SetListening(true);
}

void GameRootCtrl::Start() { CreateLevel(); }

void GameRootCtrl::OnDestroy() { SetListening(false); }

// Adding and removing share one table of names and methods, so both calls cover the same pairs. A
// listener left behind after OnDestroy would point at a destroyed object.
void GameRootCtrl::SetListening(bool on) {
  EventCenter& ec = EventCenter::Inst();
  auto apply = [&](const char* name, void (GameRootCtrl::*method)()) {
    if (on)
      ec.AddEventListener(name, Action<>(this, method));
    else
      ec.RemoveEventListener(name, Action<>(this, method));
  };
  apply(EventName::StartLevel, &GameRootCtrl::OnStartLevel);
  apply(EventName::RestartGame, &GameRootCtrl::OnRestartGame);
  apply(EventName::UpdateLevel, &GameRootCtrl::OnUpdateLevel);
  apply(EventName::ClearLevel, &GameRootCtrl::OnClearLevel);
}

// Falls back to level 0 without changing the saved index: a saved 8 with no CityLevel8 plays level
// 0, and 8 stays in the save data.
int GameRootCtrl::LevelTemplateIndex(int levelIndex) {
  if (levelIndex >= 0 && engine::Resources::Exists(LevelPath(levelIndex))) return levelIndex;
  engine::Debug::LogWarning("GameRootCtrl: no level " + LevelPath(levelIndex) + " for the saved levelIndex " +
                            std::to_string(levelIndex) + "; level 0 is played");
  return 0;
}

void GameRootCtrl::CreateLevel() {
  int index = LevelTemplateIndex(GameDataMgr::Inst().SaveData.levelIndex);
  curLevelObj = ResMgr::Inst().Load<engine::GameObject>(LevelPath(index), levelRootTrans.get());
  if (!curLevelObj) {
    engine::Debug::LogError("GameRootCtrl: the level " + LevelPath(index) + " is missing");
    // Returning here also skips the procedure change at the end.
    return;
  }
  previewPointTrans = curLevelObj->transform()->Find("PreviewPoint");
  startPointsTrans = curLevelObj->transform()->Find("StartPoints");
  if (auto tmpl = HoleTemplate("PlayerRoot", "Player/PlayerRoot")) {
    // The preview hole hangs under the level's PreviewPoint, or under this object when the level
    // has none. It is not entered in the ranking or the arrows; only CreatePlayer does that.
    playerRootObj = engine::Object::Instantiate(tmpl, previewPointTrans ? previewPointTrans.get() : transform());
    if (City_PlayerCtrl* ctrl = City_PlayerCtrl::OfRoot(playerRootObj->transform())) ctrl->MainUIScale();
  }
  // Comes last so that the new procedure finds the level and the preview hole in place.
  classic::ProcedureManager::Instance().ChangeProcedure("CityProce_MainGame");
}

void GameRootCtrl::CreatePlayer() {
  if (playerRootObj) engine::Object::Destroy(playerRootObj.get());
  // Cleared at once, so that if the template is missing the reference is empty and CreateAI stops
  // instead of using the old preview.
  playerRootObj.reset();
  auto tmpl = HoleTemplate("PlayerRoot", "Player/PlayerRoot");
  if (!tmpl) return;
  engine::Vector3 at;
  // The index has to stay below childCount: with four start points it is 0 to 3. The count is
  // checked first because an empty parent has no child to pick.
  if (startPointsTrans && startPointsTrans->childCount() > 0)
    at = startPointsTrans->GetChild(engine::Random::Range(0, startPointsTrans->childCount()))->position();
  else
    engine::Debug::LogError("GameRootCtrl: the level has no \"StartPoints\" children");
  engine::GameObject* root = engine::Object::Instantiate(tmpl);
  root->transform()->SetPosition(at);
  // The world position set above is kept when the parent changes, so this object's own transform
  // does not shift the start point.
  root->transform()->SetParent(transform(), true);
  playerRootObj = root;
  City_PlayerCtrl* ctrl = City_PlayerCtrl::OfRoot(root->transform());
  if (!ctrl) {
    engine::Debug::LogError("GameRootCtrl: the player root has no \"Player\" with City_PlayerCtrl");
    return;
  }
  RankingMgr::Inst().AddPlayerBase(ctrl);
  ArrowMgr::Inst().SetPlayerCtrl(ctrl);
}

void GameRootCtrl::CreateAI() {
  auto tmpl = HoleTemplate("AIPlayer", "Player/AIPlayer");
  // The player root is required: it is the centre of the spawn area and the target given to Init.
  if (!tmpl || !playerRootObj) return;
  for (int i = 0; i < Common::Inst().AINumber; ++i) {
    float x = engine::Random::Range(-15.0f, 15.0f);
    float z = engine::Random::Range(0.0f, 15.0f);
    // AI holes start at the player's height, up to 15 to either side and only towards larger z.
    // With the player at (10, 0, 5), x lies between -5 and 25 and z between 5 and 20.
    engine::Vector3 p = playerRootObj->transform()->position() + engine::Vector3(x, 0, z);
    engine::GameObject* go = engine::Object::Instantiate(*tmpl, p, engine::Quaternion::identity());
    go->transform()->SetParent(aiPlayerRootTrans.get(), true);
    auto* ai = go->GetComponent<AIPlayerCtrl>();
    if (!ai) {
      engine::Debug::LogError("GameRootCtrl: the AIPlayer template has no AIPlayerCtrl");
      continue;
    }
    // The AI hole receives the player's transform before the three managers learn of it.
    ai->Init(playerRootObj->transform());
    AIMgr::Inst().AddAI(ai);
    RankingMgr::Inst().AddPlayerBase(ai);
    ArrowMgr::Inst().AddArrow(ai);
  }
}

// Can run when nothing is loaded, as each object is checked first. The player root is destroyed
// separately because during a match it is parented to this object and not to the level.
void GameRootCtrl::ClearLevel() {
  if (curLevelObj) engine::Object::Destroy(curLevelObj.get());
  if (playerRootObj) engine::Object::Destroy(playerRootObj.get());
  curLevelObj.reset();
  playerRootObj.reset();
  if (aiPlayerRootTrans) {
    // Iterates over a copy, because destroying the holes can change the child list.
    std::vector<engine::Transform*> kids = aiPlayerRootTrans->children();
    for (engine::Transform* t : kids) engine::Object::Destroy(t->gameObject());
  }
  // These managers are singletons and outlive the level. Without the clearing, the next match
  // would start with the previous match's entries and a partly run approach timer.
  RankingMgr::Inst().ClearRanking();
  AIMgr::Inst().ClearAI();
  RandomMgr::Inst().ClearUsedNames();
  Common::Inst().ResetData();
}

// The player comes first: CreateAI needs its root, and the player enters the ranking ahead of the
// AI holes.
void GameRootCtrl::OnStartLevel() {
  CreatePlayer();
  CreateAI();
}

void GameRootCtrl::OnRestartGame() {
  // Has to precede CreateLevel, since it destroys whatever curLevelObj and playerRootObj refer to
  // at that moment.
  ClearLevel();
  CreateLevel();
}

// CreateLevel reads the saved levelIndex afresh, so an index changed before this event takes
// effect here.
void GameRootCtrl::OnUpdateLevel() {
  ClearLevel();
  CreateLevel();
}

void GameRootCtrl::OnClearLevel() { ClearLevel(); }

MAW_COMPONENT_NAMED(GameRootCtrl, "City.GameRootCtrl") {
  c.Field("levelRootTrans", &GameRootCtrl::levelRootTrans)
      .Field("aiPlayerRootTrans", &GameRootCtrl::aiPlayerRootTrans)
      .Field("curLevelObj", &GameRootCtrl::curLevelObj)
      .Field("previewPointTrans", &GameRootCtrl::previewPointTrans)
      .Field("startPointsTrans", &GameRootCtrl::startPointsTrans)
      .Field("playerRootObj", &GameRootCtrl::playerRootObj);
}

}  // namespace City
