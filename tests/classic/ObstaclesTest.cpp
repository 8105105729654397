/*
 * Checks how an obstacle sets itself up, first on bodies built in code and then on the twelve real
 * templates. The kind index drives both: it selects the Obstacles row that gives the body size,
 * while the RigPos child gives the centre of mass. The hand-built obstacles cover the normal case
 * and the two faults, a missing child and an unknown kind. The template test then compares
 * collider, drawn shape and shadow in world space.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ClassicFixture.h"
#include "classic/ObstaclesCtrl.h"
#include "classic/PathData.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"

namespace classic_test {
namespace {

using classic::ObstaclesCtrl;

// An obstacle built in code: body, kind, and a RigPos child off the body's own centre.
ObstaclesCtrl* MakeObstacle(int index, bool withRigPos) {
  auto* go = engine::GameObject::Create("Crate");
  // Kept inactive while it is put together, so that the index and the RigPos child are in place
  // before activation. The tests read the results straight after this function, without a world
  // step, so the set-up has to be done by the time SetActive(true) returns.
  go->SetActive(false);
  go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  go->AddComponent<engine::BoxCollider>();
  if (withRigPos) {
    auto* rig = engine::GameObject::Create("RigPos");
    rig->transform()->SetParent(go->transform(), false);
    rig->transform()->SetLocalPosition({0.25f, 0.1f, -0.5f});
  }
  auto* ctrl = go->AddComponent<ObstaclesCtrl>();
  ctrl->_index = index;
  go->SetActive(true);
  return ctrl;
}

TEST_F(ClassicTest, ObstacleTakesItsBodyCentreOfMassAndSizeAtCreation) {
  ObstaclesCtrl* o = MakeObstacle(6, true);
  ASSERT_TRUE(o->_rigidbody);
  EXPECT_EQ(o->_rigidbody.get(), o->gameObject()->GetComponent<engine::Rigidbody>());
  ASSERT_TRUE(o->RigPos);
  engine::Vector3 com = o->_rigidbody->centerOfMass();
  EXPECT_NEAR(com.x, 0.25f, 1e-5f);
  EXPECT_NEAR(com.y, 0.1f, 1e-5f);
  EXPECT_NEAR(com.z, -0.5f, 1e-5f);
  EXPECT_EQ(o->_bodySize, 4);  // Obstacles row 6 of the fixture table
}

TEST_F(ClassicTest, ObstacleFaultsAreLoggedAndAnUnknownKindIsNeverCapturable) {
  // The missing child is logged but does not stop the size lookup: kind 0 still gets its size of
  // 1.
  ObstaclesCtrl* noRig = MakeObstacle(0, false);
  EXPECT_TRUE(world.logs().Contains("has no child \"RigPos\""));
  EXPECT_EQ(noRig->_bodySize, 1);

  // Kinds run from 0 to 11, so 12 is the first index past the table.
  ObstaclesCtrl* unknown = MakeObstacle(12, true);
  EXPECT_TRUE(world.logs().Contains("kind 12 has no Obstacles row"));
  EXPECT_EQ(unknown->_bodySize, classic::ObstaclesBase::kUncapturable);
}

// Every kind's template: kind, tag, layer, a kinematic body centred on RigPos, and a collider that encloses
// exactly what is drawn.
TEST_F(ClassicTest, ObstacleTemplatesCarryTheirKindAndFitTheirVisual) {
  int obstacleLayer = engine::LayerMask::NameToLayer("Obstacle");
  for (int k = 0; k < 12; ++k) {
    std::string tag = classic::PathData::GetObstacleTagByEatArrIndex(k);
    SCOPED_TRACE(tag);
    engine::GameObject* go = Spawn("Prefabs/Obstacles/" + tag);
    ASSERT_TRUE(go);
    world.step();
    auto* ctrl = go->GetComponent<ObstaclesCtrl>();
    ASSERT_TRUE(ctrl);
    EXPECT_EQ(ctrl->_index, k);
    EXPECT_EQ(ctrl->_bodySize, classic::Common::Instance()._obstacleses[static_cast<size_t>(k)]->size);
    EXPECT_EQ(go->tag(), tag);
    EXPECT_EQ(go->layer(), obstacleLayer);
    auto* body = go->GetComponent<engine::Rigidbody>();
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->isKinematic());
    // Both values are in the body's local space, so they can be compared wherever the template was
    // spawned.
    engine::Vector3 com = body->centerOfMass(), rig = ctrl->RigPos->localPosition();
    EXPECT_NEAR(com.x, rig.x, 1e-4f);
    EXPECT_NEAR(com.y, rig.y, 1e-4f);
    EXPECT_NEAR(com.z, rig.z, 1e-4f);

    engine::Bounds drawn;
    bool first = true;
    // Only this subtree is measured. The shadow is a separate child and wider than the collider,
    // so including it would break the comparison below.
    engine::Transform* visual = go->transform()->Find("Visual");
    ASSERT_TRUE(visual);
    for (auto* r : visual->gameObject()->GetComponentsInChildren<engine::Renderer>()) {
      // The union starts from the first renderer's own bounds; growing a default-made Bounds
      // instead would mix its initial box into the result.
      if (first)
        drawn = r->bounds();
      else
        drawn.Encapsulate(r->bounds());
      first = false;
    }
    engine::Bounds box = go->GetComponent<engine::BoxCollider>()->bounds();
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(box.min()[axis], drawn.min()[axis], 0.01f) << "axis " << axis;
      EXPECT_NEAR(box.max()[axis], drawn.max()[axis], 0.01f) << "axis " << axis;
    }
    EXPECT_NEAR(box.min().y, 0, 0.01f);  // resting on the floor
    // A soft shadow lies on the floor under it, a little wider than its footprint.
    engine::Transform* shadow = go->transform()->Find("Shadow");
    ASSERT_TRUE(shadow);
    engine::Bounds dark = shadow->gameObject()->GetComponent<engine::Renderer>()->bounds();
    // Just above the floor, between 0.01 and 0.03 units, and not level with it.
    EXPECT_NEAR(dark.center.y, 0.02f, 0.01f);
    EXPECT_GT(dark.size().x, box.size().x);
    EXPECT_GT(dark.size().z, box.size().z);
    EXPECT_TRUE(shadow->gameObject()->GetComponent<engine::Renderer>()->sharedMaterials()[0]->IsTransparent());
    EXPECT_FALSE(shadow->gameObject()->GetComponent<engine::Collider>()) << "the shadow takes no part in the physics";
    // Removed at once, so the next kind is not spawned into this one.
    engine::Object::DestroyImmediate(go);
  }
}

}  // namespace
}  // namespace classic_test
