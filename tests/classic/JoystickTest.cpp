#include <gtest/gtest.h>

#include "ClassicFixture.h"
#include "classic/Joystick.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "support/UiObjects.h"

namespace classic_test {
namespace {

using classic::Common;
using classic::Joystick;

// Overlay canvas on the 1080 x 1920 test screen: canvas point (0, 0) is pixel (540, 960).
constexpr engine::Vector2 kCentre{540, 960};

class JoystickTest : public ClassicTest {
 protected:
  void SetUp() override {
    ClassicTest::SetUp();
    engine::GameObject* canvas = maw::test::MakeCanvas("Canvas");
    // The stick sits off the canvas centre, so a fault that ignores its own rectangle shows.
    engine::Image* root = maw::test::MakeImage("JoyRoot", canvas, {-200, -300}, {256, 256});
    engine::Image* knob = maw::test::MakeImage("Stick", root->gameObject(), {0, 0}, {128, 128});
    joystick = root->gameObject()->AddComponent<Joystick>();
    joystick->stick = knob->transform();
    knob->transform()->SetLocalPosition({7, 7, 0});
    world.step();
  }

  // The pointer held at an offset from the stick's centre, then one drag step.
  void DragTo(engine::Vector2 offset) {
    world.pointerMove(kCentre + engine::Vector2{-200, -300} + offset);
    world.step();
    joystick->on_stick_drag();
  }

  engine::Vector3 knob() const { return joystick->stick->localPosition(); }

  Joystick* joystick = nullptr;
};

TEST_F(JoystickTest, StartFindsTheCanvasAndCentresTheKnob) {
  EXPECT_TRUE(joystick->cs);
  EXPECT_EQ(joystick->max_R, 80);
  EXPECT_EQ(knob(), (engine::Vector3{0, 0, 0}));
  EXPECT_EQ(joystick->dir(), (engine::Vector2{0, 0}));
}

TEST_F(JoystickTest, ADragGivesAUnitDirectionAndTheKnobStaysWithinItsRadius) {
  struct Case {
    engine::Vector2 offset, dir, knob;
  } cases[] = {
      {{30, 40}, {0.6f, 0.8f}, {30, 40}},     // inside the radius: the knob is under the pointer
      {{0, -80}, {0, -1}, {0, -80}},          // on the radius
      {{300, -400}, {0.6f, -0.8f}, {48, -64}},  // beyond it: held at 80 units
  };
  world.pointerDown(kCentre + engine::Vector2{-200, -300});
  world.step();
  joystick->on_stick_start_drag();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset.x);
    DragTo(c.offset);
    EXPECT_NEAR(joystick->touch_dir.x, c.dir.x, 1e-4f);
    EXPECT_NEAR(joystick->touch_dir.y, c.dir.y, 1e-4f);
    EXPECT_NEAR(Common::Instance()._joystickPos.x, c.dir.x, 1e-4f);
    EXPECT_NEAR(Common::Instance()._joystickPos.y, c.dir.y, 1e-4f);
    EXPECT_NEAR(knob().x, c.knob.x, 1e-3f);
    EXPECT_NEAR(knob().y, c.knob.y, 1e-3f);
  }
}

TEST_F(JoystickTest, ThePointerOnTheCentreKeepsTheHolesDirection) {
  world.pointerDown(kCentre + engine::Vector2{-200, -300});
  world.step();
  DragTo({10, 0});
  DragTo({0, 0});
  EXPECT_EQ(joystick->touch_dir, (engine::Vector2{0, 0}));
  EXPECT_NEAR(Common::Instance()._joystickPos.x, 1, 1e-5f);  // only the stick forgets
  EXPECT_NEAR(knob().x, 10, 1e-3f);
}

TEST_F(JoystickTest, EndingTheDragStopsTheHole) {
  world.pointerDown(kCentre + engine::Vector2{-200, -300});
  world.step();
  DragTo({-50, 20});
  joystick->on_stick_end_drag();
  EXPECT_EQ(joystick->touch_dir, (engine::Vector2{0, 0}));
  EXPECT_EQ(Common::Instance()._joystickPos, (engine::Vector2{0, 0}));
  EXPECT_EQ(knob(), (engine::Vector3{0, 0, 0}));
  joystick->on_stick_start_drag();
  EXPECT_EQ(knob(), (engine::Vector3{0, 0, 0}));
}

}  // namespace
}  // namespace classic_test
