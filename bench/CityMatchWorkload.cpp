/*
 * Plays a City match with no one at the controls: StartFullMatch loads the scene, presses the
 * start button and fills the paths, then each PlaySecond call steps 60 frames of 1/60 s. The
 * caller keeps the frame counter between calls, since the steering is derived from it.
 */
#include "CityMatchWorkload.h"

#include "city/path/PathCtrl.h"
#include "city/path/PathMgr.h"
#include "city/ui/UIMgr.h"
#include "city/ui/UIName.h"
#include "city_foundation/Common.h"
#include "city_foundation/EventCenter.h"
#include "city_foundation/EventName.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"

namespace bench {

namespace {
constexpr double kFrame = 1.0 / 60.0;

void Drive(engine::Engine& eng, int frame) {
  // Frame 0 steers along (1, 0), frame 120 along (0, 1), and frame 480 wraps to (1, 0) again.
  if (frame % 120 == 0) {
    static const engine::Vector2 dirs[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    City::EventCenter::Inst().EventTrigger(City::EventName::CheckDir, dirs[(frame / 120) % 4]);
  }
  // Checked before stepping, so a lose screen raised in one frame is answered before the next.
  if (City::UIMgr::Inst().GetUI(City::UIName::GameLoseUI)) {
    City::EventCenter::Inst().EventTrigger(City::EventName::Revive);
    City::UIMgr::Inst().HideUI(City::UIName::GameLoseUI);
  }
  eng.Frame(kFrame);
}
}  // namespace

[[gnu::noinline]] void PlaySecond(engine::Engine& eng, int& frame) {
  for (int i = 0; i < 60; ++i) Drive(eng, frame++);
}

void StartFullMatch(engine::Engine& eng) {
  engine::SceneManager::LoadSceneNow("cityScenesMain");
  for (int i = 0; i < 3; ++i) eng.Frame(kFrame);
  if (auto* menu = City::UIMgr::Inst().GetUI(City::UIName::MainUI))
    menu->GetControl<engine::Button>("StartBtn")->Press();
  // Gives up after 600 frames, ten simulated seconds, and fills the paths regardless.
  for (int i = 0; i < 600 && !City::Common::Inst().isGame; ++i) eng.Frame(kFrame);
  for (City::PathCtrl* path : engine::Object::FindObjects<City::PathCtrl>()) {
    while (path->charaCount < path->charaNum) {
      City::PathMgr::Inst()->CreateChara(path->posList, 1, path);
      path->AddCount();
    }
  }
}

}  // namespace bench
