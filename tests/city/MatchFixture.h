#pragma once
#include <string>

#include "CityFixture.h"
#include "city/ai/AIPlayerCtrl.h"
#include "city/hole/City_PlayerCtrl.h"
#include "city/path/VictimBase.h"
#include "city_foundation/EventName.h"
#include "city_foundation/PathData.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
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
    return City::City_PlayerCtrl::OfRoot(root->transform());
  }
  City::AIPlayerCtrl* MakeAI(engine::Vector3 at, bool init = true) {
    engine::GameObject* go = engine::Object::Instantiate(*PageTemplate("AIPlayer", "Player/AIPlayer"), at,
                                                         engine::Quaternion::identity());
    auto* ai = go->GetComponent<City::AIPlayerCtrl>();
    if (init && playerRoot) ai->Init(playerRoot->transform());
    return ai;
  }

  // A prop of the victim table row `id` (standing on the ground, a kinematic body on "Obstacle").
  static engine::GameObject* MakeVictim(int id, engine::Vector3 at, engine::Vector3 size = {0.6f, 1, 0.6f}) {
    engine::GameObject* go = engine::GameObject::Create("Victim" + std::to_string(id));
    go->SetActive(false);  // its Awake reads the row: the id comes first
    go->SetLayer(engine::LayerMask::NameToLayer("Obstacle"));
    go->transform()->SetPosition(at);
    go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetCenter({0, size.y / 2, 0});
    go->AddComponent<City::Victim>()->id = id;
    go->SetActive(true);
    return go;
  }
  // The victim table rows these tests use (the game's own table): its first row of each size.
  static int RowOfSize(int size) {
    const auto& rows = City::Common::Inst().vicTableList;
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i]->size == size) return static_cast<int>(i);
    return -1;
  }

  engine::Ref<engine::GameObject> playerRoot;
};

}  // namespace maw::test
