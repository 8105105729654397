/*
 * Checks the geometry behind the floor and its hole: the ring's vertex and triangle order, how a
 * hole pulls the ring's inner vertices along, and how copies are spread on a circle. The order
 * matters across classes, since the hole test relies on inner vertices having the low indices.
 * Meshes are read back through the ring's MeshFilter after a frame has let the components react to
 * changed fields.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ClassicFixture.h"
#include "classic/CircleShape.h"
#include "classic/Hole.h"
#include "classic/Ring.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/MeshCollider.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "support/Expect.h"

namespace classic_test {
namespace {

using maw::test::ExpectNear;

// Builds the object while inactive, so Ring wakes with its filter, collider and sizes already in
// place. Activating it at the end is what produces the first mesh. Note that it switches the
// passed object off and on again.
classic::Ring* MakeRing(engine::GameObject* go, float radius, float inner, int segments) {
  go->SetActive(false);
  go->AddComponent<engine::MeshFilter>();
  go->AddComponent<engine::MeshCollider>();
  auto* ring = go->AddComponent<classic::Ring>();
  ring->radius = radius;
  ring->innerRadius = inner;
  ring->segments = segments;
  go->SetActive(true);
  return ring;
}

TEST_F(ClassicTest, TheRingMeshRunsClockwiseInnerThenOuterWithTwoTrianglesPerSegment) {
  classic::Ring* ring = MakeRing(engine::GameObject::Create("Ring"), 2, 1, 4);
  auto mesh = ring->GetComponent<engine::MeshFilter>()->sharedMesh();
  ASSERT_TRUE(mesh);
  EXPECT_EQ(ring->GetComponent<engine::MeshCollider>()->sharedMesh(), mesh);
  // Angle -i x 90 degrees: +x, -z, -x, +z.
  std::vector<engine::Vector3> expected = {{1, 0, 0}, {0, 0, -1}, {-1, 0, 0}, {0, 0, 1},
                                           {2, 0, 0}, {0, 0, -2}, {-2, 0, 0}, {0, 0, 2}};
  // Four segments give 2 x 4 vertices: 0 to 3 on the inner edge, 4 to 7 on the outer.
  ASSERT_EQ(mesh->vertexCount(), 8);
  for (size_t i = 0; i < expected.size(); ++i) ExpectNear(mesh->vertices()[i], expected[i]);
  // With n segments, segment i adds (i, i+n, i+n+1) and (i, i+n+1, i+1). The next index wraps at
  // the end, so segment 3 gives 3, 7, 4 and 3, 4, 0.
  EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 4, 5, 0, 5, 1, 1, 5, 6, 1, 6, 2, 2, 6, 7, 2, 7, 3,
                                                  3, 7, 4, 3, 4, 0}));
  // Changed at run time, the count is raised to three and the mesh rebuilt.
  ring->segments = 1;
  world.step();
  EXPECT_EQ(ring->segments, 3);
  EXPECT_EQ(ring->GetComponent<engine::MeshFilter>()->sharedMesh()->vertexCount(), 6);
}

TEST_F(ClassicTest, AHoleDragsTheRingsInnerEdgeAlongInMeshSpace) {
  // A ring moved, turned and scaled: the hole still finds and moves the right vertices.
  auto* ringObject = engine::GameObject::Create("Floor");
  ringObject->transform()->SetLocalPose({10, 0, 5}, engine::Quaternion::Euler(0, 90, 0), {2, 1, 2});
  classic::Ring* ring = MakeRing(ringObject, 3, 0.5f, 8);
  auto* holeObject = engine::GameObject::Create("Hole");
  holeObject->SetActive(false);
  auto* hole = holeObject->AddComponent<classic::Hole>();
  hole->ring = ring;
  holeObject->SetActive(true);
  // The hole takes its radius from the ring's innerRadius and moves to the ring's world position
  // on activation, before any frame has run.
  EXPECT_EQ(hole->detectRadius, 0.5f);
  ExpectNear(holeObject->transform()->position(), {10, 0, 5});
  world.step();
  ASSERT_EQ(hole->holeVertices().size(), 8u);  // the inner ones only
  for (int i : hole->holeVertices()) EXPECT_LT(i, 8);

  // One world unit along +x is half a mesh unit along the ring's own z (turned 90 degrees, scaled 2).
  holeObject->transform()->SetPosition({11, 0, 5});
  world.step();
  auto mesh = ring->GetComponent<engine::MeshFilter>()->sharedMesh();
  ExpectNear(mesh->vertices()[0], {0.5f, 0, 0.5f});
  ExpectNear(mesh->vertices()[8], {3, 0, 0});  // the outer edge stays
  // Scale stretches the inner edge around the hole's centre and leaves the shift alone: x goes
  // from 0.5 to 1 while z stays at 0.5.
  hole->scale = 2;
  world.step();
  ExpectNear(mesh->vertices()[0], {1, 0, 0.5f});
}

TEST_F(ClassicTest, ACircleShapeLaysItsCopiesOutClockwiseFromForward) {
  auto* go = engine::GameObject::Create("Circle");
  auto* circle = go->AddComponent<classic::CircleShape>();
  circle->prefab = engine::Template::Parse(R"({"name": "Post"})", "test");
  circle->MaxNum = 4;
  circle->radius = 2;
  world.step();
  ASSERT_EQ(go->transform()->childCount(), 4);
  // Four copies are 90 degrees apart at radius 2, starting at +z and turning towards +x. The
  // positions are local to the circle's object.
  std::vector<engine::Vector3> expected = {{0, 0, 2}, {2, 0, 0}, {0, 0, -2}, {-2, 0, 0}};
  for (int i = 0; i < 4; ++i) ExpectNear(go->transform()->GetChild(i)->localPosition(), expected[static_cast<size_t>(i)]);
}

}  // namespace
}  // namespace classic_test
