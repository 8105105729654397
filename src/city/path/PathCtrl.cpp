/*
 * Keeps a path stocked with characters up to charaNum. Awake reads the path points and requests
 * the first character, then Update requests one more after each cooldown while the count is below
 * the limit. SubCount lowers the count and so makes room for a replacement.
 */
#include "city/path/PathCtrl.h"

#include <algorithm>

#include "city/path/PathMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"

namespace City {

void PathCtrl::Awake() {
  charaPath = transform()->Find("CharaPath");
  characters = transform()->Find("Characters");
  posList.clear();
  if (charaPath)
    for (engine::Transform* p : charaPath->children()) posList.push_back(p->position());
  // The manager's instance has to exist before this Awake runs, or the first character is not
  // created.
  if (PathMgr* mgr = PathMgr::Inst()) {
    mgr->CreateChara(posList, 1, this);
  } else {
    engine::Debug::LogError("PathCtrl: " + gameObject()->path() + " found no PathMgr (it must come first in the level)");
  }
  charaCount = 1;
  timer = cd;
}

void PathCtrl::Update() {
  // The timer stands still while the path is full. It was reset at the last request, so a
  // replacement comes a full cd after a place becomes free.
  if (charaCount >= charaNum) return;
  timer -= engine::Time::deltaTime();
  if (timer >= 0) return;
  timer = cd;
  if (PathMgr* mgr = PathMgr::Inst()) mgr->CreateChara(posList, 1, this);
  AddCount();
}

// With charaNum 5, adding at 5 stays at 5. charaNum must not be negative, because std::clamp needs
// its lower bound not to exceed the upper.
void PathCtrl::AddCount() { charaCount = std::clamp(charaCount + 1, 0, charaNum); }
void PathCtrl::SubCount() { charaCount = std::clamp(charaCount - 1, 0, charaNum); }

MAW_COMPONENT_NAMED(PathCtrl, "City.PathCtrl") {
  c.Field("charaNum", &PathCtrl::charaNum)
      .Field("cd", &PathCtrl::cd)
      .Field("obj", &PathCtrl::obj)
      .Field("charaCount", &PathCtrl::charaCount)
      .Field("posList", &PathCtrl::posList)
      .Field("charaPath", &PathCtrl::charaPath)
      .Field("characters", &PathCtrl::characters)
      .Field("timer", &PathCtrl::timer);
}

}  // namespace City
