/*
 * Fixes the conventions of rotations and transforms with poses worked out by hand: the order of
 * the Euler axes, how a world pose follows from the ancestors, what a change of parent keeps, and
 * how children are found by path. Several tests read a pose or its inverse, move the object or an
 * ancestor and read again, so a stored result that is not renewed shows up. The last ones check
 * that such moves also reach the change version and the pose watcher.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "support/Expect.h"
#include "support/TestWorld.h"

namespace {

using maw::test::ExpectNear;

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// forward and up are where the rotation takes +Z and +Y. Two directions settle a rotation, so the
// third axis needs no check.
struct RotationCase {
  Vector3 euler;
  Vector3 forward, up;
};

// The case {90, 90, 0} shows that X comes before Y: X takes forward to (0, -1, 0), which Y then
// leaves alone. With Y first, forward would end at (1, 0, 0).
TEST(Transform, EulerAnglesApplyZThenXThenY) {
  const float s55 = std::sin(55 * engine::Mathf::Deg2Rad), c55 = std::cos(55 * engine::Mathf::Deg2Rad);
  const RotationCase cases[] = {
      {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},
      {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},
      {{55, 0, 0}, {0, -s55, c55}, {0, c55, s55}},  // a camera tilted down 55 degrees, looking along +Z
      {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},
      {{90, 90, 0}, {0, -1, 0}, {1, 0, 0}},
  };
  for (const auto& c : cases) {
    Quaternion q = Quaternion::Euler(c.euler);
    SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    ExpectNear(q * Vector3::forward(), c.forward);
    ExpectNear(q * Vector3::up(), c.up);
  }
}

// Angles come back as the equal angle from 0 up to 360: -30 reads 330, -90 reads 270 and 360 reads
// 0.
TEST(Transform, EulerAnglesReadBackBetween0And360) {
  ExpectNear(Quaternion::Euler(-30, 0, 0).eulerAngles(), {330, 0, 0});
  ExpectNear(Quaternion::Euler(10, 20, 30).eulerAngles(), {10, 20, 30}, 1e-3f);
  ExpectNear(Quaternion::Euler(0, -90, 360).eulerAngles(), {0, 270, 0}, 1e-3f);
}

TEST(Transform, WorldPoseComposesParentPositionRotationAndScale) {
  maw::test::TestWorld w;
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c");
  parent->transform()->SetLocalPose({10, 0, 0}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
  child->transform()->SetParent(parent->transform(), false);
  child->transform()->SetLocalPosition({1, 0, 0});
  // The parent's scale makes (1, 0, 0) into (2, 0, 0), its quarter turn about Y makes that (0, 0,
  // -2), and its position is added last.
  ExpectNear(child->transform()->position(), {10, 0, -2});
  ExpectNear(child->transform()->InverseTransformPoint({10, 0, -2}), {0, 0, 0});
  ExpectNear(parent->transform()->InverseTransformPoint({10, 0, -2}), {1, 0, 0});
  ExpectNear(child->transform()->lossyScale(), {2, 2, 2});
  // Moving the parent moves the child.
  parent->transform()->SetPosition({0, 5, 0});
  ExpectNear(child->transform()->position(), {0, 5, -2});
  // The inverse follows every move of the object or an ancestor, also after it was asked for.
  ExpectNear(parent->transform()->InverseTransformPoint({0, 5, -2}), {1, 0, 0});
  GameObject* root = GameObject::Create("r");
  // root is still at the origin and the world pose is kept, so parent stays at (0, 5, 0).
  parent->transform()->SetParent(root->transform(), true);
  child->transform()->SetPosition({0, 5, -4});
  root->transform()->SetPosition({3, 0, 0});
  // parent now stands at (3, 5, 0). The offset (0, 0, -4) turned back is (4, 0, 0), and the scale
  // of 2 halves it. An inverse stored before root moved would still subtract (0, 5, 0).
  ExpectNear(parent->transform()->InverseTransformPoint({3, 5, -4}), {2, 0, 0});
  child->transform()->SetPosition({3, 5, -2});
  ExpectNear(child->transform()->localPosition(), {1, 0, 0});
}

// Keeping the world pose recomputes the local one: (6 - 5) / 2 = 0.5, with scale 1 / 2. Dropping
// it keeps the local numbers, so b lands at 5 + 2 * 6 = 17.
TEST(Transform, SetParentKeepsOrDropsTheWorldPose) {
  maw::test::TestWorld w;
  GameObject* parent = GameObject::Create("p");
  parent->transform()->SetLocalPose({5, 0, 0}, Quaternion::Euler(0, 0, 0), {2, 2, 2});
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  a->transform()->SetPosition({6, 0, 0});
  b->transform()->SetPosition({6, 0, 0});
  a->transform()->SetParent(parent->transform(), true);
  b->transform()->SetParent(parent->transform(), false);
  ExpectNear(a->transform()->position(), {6, 0, 0});
  ExpectNear(a->transform()->localPosition(), {0.5f, 0, 0});
  ExpectNear(a->transform()->localScale(), {0.5f, 0.5f, 0.5f});
  ExpectNear(b->transform()->localPosition(), {6, 0, 0});
  ExpectNear(b->transform()->position(), {17, 0, 0});
}

TEST(Transform, SiblingOrderAndFindByPath) {
  maw::test::TestWorld w;
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  GameObject* c = GameObject::Create("c");
  for (GameObject* g : {a, b}) g->transform()->SetParent(root->transform());
  c->transform()->SetParent(b->transform());
  c->SetActive(false);
  EXPECT_EQ(root->transform()->Find("b/c"), c->transform()) << "Find sees inactive objects";
  EXPECT_EQ(root->transform()->Find("a/c"), nullptr);
  // An empty path finds nothing; it does not stand for the object itself.
  EXPECT_EQ(root->transform()->Find(""), nullptr);
  EXPECT_EQ(c->path(), "root/b/c");
  b->transform()->SetAsFirstSibling();
  EXPECT_EQ(root->transform()->GetChild(0), b->transform());
  // a was first until b moved in front of it.
  EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
  // A bad index throws, unlike a path that is not found, which gives null.
  EXPECT_THROW(root->transform()->GetChild(5), std::out_of_range);
  root->transform()->SetParent(c->transform());  // a cycle is refused
  // The refusal raises no exception: root simply keeps its old parent, and the log tells why.
  EXPECT_EQ(root->transform()->parent(), nullptr);
  EXPECT_TRUE(w.logs().Contains("own descendant"));
}

TEST(Transform, LookAtTranslateAndRotate) {
  maw::test::TestWorld w;
  auto* t = GameObject::Create("t")->transform();
  t->LookAt({10, 0, 0});
  ExpectNear(t->eulerAngles(), {0, 90, 0}, 1e-3f);
  ExpectNear(t->forward(), {1, 0, 0});
  t->Translate({0, 0, 2});  // own axes by default
  // After LookAt the object's own Z axis points along world X, so the step of 2 goes there.
  ExpectNear(t->position(), {2, 0, 0});
  t->Translate({0, 0, 2}, engine::Space::World);
  ExpectNear(t->position(), {2, 0, 2});
  t->Rotate({0, 90, 0});
  ExpectNear(t->eulerAngles(), {0, 180, 0}, 1e-3f);
  t->SetPosition({1, 0, 0});
  t->RotateAround({0, 0, 0}, Vector3::up(), 90);
  // The quarter turn about Y through the origin carries the point from +X to -Z.
  ExpectNear(t->position(), {0, 0, -1});
}

TEST(Transform, ChangeVersionFollowsAncestorMoves) {
  maw::test::TestWorld w;
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c");
  child->transform()->SetParent(parent->transform());
  uint32_t v = child->transform()->changeVersion();
  (void)child->transform()->position();
  parent->transform()->SetLocalPosition({1, 2, 3});
  // Only a difference is checked; how far the number moves is not part of the rule.
  EXPECT_NE(child->transform()->changeVersion(), v);
}

}  // namespace

namespace {

// The physics world finds moved bodies through pose watchers: every change of the world pose must reach them.
struct CountingWatcher : engine::Transform::PoseWatcher {
  // One entry per call, holding the note given at registration, so the size counts the calls.
  std::vector<void*> heard;
  void PoseMayHaveChanged(void* note) override { heard.push_back(note); }
};

TEST(Transform, APoseWatcherHearsOwnAndAncestorChangesUntilRemoved) {
  maw::test::TestWorld w;
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child");
  child->transform()->SetParent(root->transform());
  CountingWatcher watcher;
  // Only the address serves, as a tag to recognise in the callback; the value is not read.
  int note = 0;
  child->transform()->SetPoseWatcher(&watcher, &note);
  EXPECT_TRUE(watcher.heard.empty()) << "registering is no change";
  (void)child->transform()->position();  // clean
  root->transform()->SetPosition({1, 0, 0});
  ASSERT_EQ(watcher.heard.size(), 1u);
  EXPECT_EQ(watcher.heard[0], &note);
  // A new scale counts as a change of pose although the position stays, and it is heard even
  // though nothing read the pose since the last report.
  child->transform()->SetLocalScale({2, 2, 2});
  EXPECT_EQ(watcher.heard.size(), 2u);
  // A null watcher ends the reports. watcher is destroyed before the world w, so it must not stay
  // registered beyond this test.
  child->transform()->SetPoseWatcher(nullptr, nullptr);
  (void)child->transform()->position();
  root->transform()->SetPosition({2, 0, 0});
  EXPECT_EQ(watcher.heard.size(), 2u);
}

}  // namespace
