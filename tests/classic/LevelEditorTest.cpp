#include <gtest/gtest.h>

#include "ClassicFixture.h"
#include "classic/LevelEditor.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/rendering/Camera.h"

namespace classic_test {
namespace {

// A ground under a camera looking straight down from 50 units: the screen centre (540, 960) is the origin and
// a pixel is about 0.03 units.
class LevelEditorTest : public ClassicTest {
 protected:
  void SetUp() override {
    ClassicTest::SetUp();
    auto* ground = engine::GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({200, 1, 200});
    auto* cam = engine::GameObject::Create("Camera");
    cam->transform()->SetPositionAndRotation({0, 50, 0}, engine::Quaternion::Euler(90, 0, 0));
    auto* go = engine::GameObject::Create("Editor");
    go->SetActive(false);
    editor = go->AddComponent<classic::LevelEditor>();
    editor->camera = cam->AddComponent<engine::Camera>();
    editor->objects = engine::Template::Parse(R"({"name": "Post"})", "test");
    go->SetActive(true);
    world.step();
  }
  int Placed() const { return editor->NewObj->childCount(); }
  // The mouse: its position is the primary pointer's; the right button is pointer 1.
  void RightDown(engine::Vector2 p) {
    world.pointerMove(p, 0);
    world.pointerDown(p, 1);
  }
  classic::LevelEditor* editor = nullptr;
};

TEST_F(LevelEditorTest, TheRightButtonPlacesAndAHeldOneKeepsItsDistanceAndZTakesBack) {
  ASSERT_TRUE(editor->NewObj);
  EXPECT_EQ(editor->NewObj->gameObject()->name(), "ObstRoot");
  world.key(engine::KeyCode::Z);  // nothing placed yet: nothing happens
  world.step(2);
  RightDown({540, 960});
  world.step();
  ASSERT_EQ(Placed(), 1);
  engine::Vector3 p = editor->NewObj->GetChild(0)->position();
  EXPECT_NEAR(p.x, 0, 0.05f);
  EXPECT_NEAR(p.y, 0, 1e-5f);
  EXPECT_NEAR(p.z, 0, 0.05f);
  // Held and dragged: a new one only once 8 units from the last.
  for (int px = 540; px <= 540 + 700; px += 20) {
    world.pointerMove({static_cast<float>(px), 960}, 0);
    world.step();
  }
  EXPECT_EQ(Placed(), 3);  // about 21 units of drag
  EXPECT_GE(editor->curDistance, 0);
  engine::Ref<engine::GameObject> last = editor->lastObjects.back();
  world.pointerUp({540 + 700, 960}, 1);  // let go first: a held button would place again
  world.step();
  world.key(engine::KeyCode::Z);
  world.step(2);
  EXPECT_FALSE(last);
  EXPECT_EQ(editor->lastObjects.size(), 2u);
}

}  // namespace
}  // namespace classic_test
