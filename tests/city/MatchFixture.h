#pragma once
#include <string>

#include "CityFixture.h"
#include "city/ai/AIPlayerCtrl.h"
#include "city/core/EventName.h"
#include "city/core/PathData.h"
#include "city/hole/City_PlayerCtrl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Template.h"

namespace maw::test {

// Holes from the real templates, placed by hand, for tests of one piece of the match at a time.
class MatchTest : public CityTest {
 protected:
  using CityTest::CityTest;

  static std::shared_ptr<engine::Template> PageTemplate(const char* name, const char* path) {
    return City::ResourceMgr::Inst().Request<engine::Template>("prefabs", name, City::AssetPathData::PrefabsPath, path);
  }
  // A player root at the point; its "Player" controller.
  City::City_PlayerCtrl* MakePlayer(engine::Vector3 at = {}) {
    engine::GameObject* root = engine::Object::Instantiate(PageTemplate("PlayerRoot", "Player/PlayerRoot"));
    root->transform()->SetPosition(at);
    playerRoot = root;
    return root->transform()->Find("Player")->gameObject()->GetComponent<City::City_PlayerCtrl>();
  }
  City::AIPlayerCtrl* MakeAI(engine::Vector3 at, bool init = true) {
    engine::GameObject* go = engine::Object::Instantiate(*PageTemplate("AIPlayer", "Player/AIPlayer"), at,
                                                         engine::Quaternion::identity());
    auto* ai = go->GetComponent<City::AIPlayerCtrl>();
    if (init && playerRoot) ai->Init(playerRoot->transform());
    return ai;
  }

  engine::Ref<engine::GameObject> playerRoot;
};

}  // namespace maw::test
