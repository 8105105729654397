#include <gtest/gtest.h>

#include <vector>

#include "ClassicFixture.h"
#include "classic/FireInfo.h"
#include "classic_ui/ButtonOnLongPress.h"
#include "classic_ui/UI_Game_Ctrl.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "foundation/EventMgr.h"
#include "foundation/EventName.h"
#include "support/UiObjects.h"

namespace classic_test {
namespace {

using classic::ButtonOnLongPress;
using classic::FireInfo;

constexpr engine::Vector2 kCentre{540, 960};

// A stand-in of the in-level screen: "Root_Eat" with three item buttons 200 units apart, the first two listed
// in Eats (in sibling order), the third not.
class FireButtonTest : public ClassicTest {
 protected:
  void SetUp() override {
    ClassicTest::SetUp();
    engine::GameObject* canvas = maw::test::MakeCanvas("Canvas");
    engine::GameObject* screen = maw::test::MakeImage("UI_Game", canvas, {0, 0}, {1080, 1920})->gameObject();
    screen->GetComponent<engine::Image>()->SetRaycastTarget(false);
    engine::GameObject* row = maw::test::MakeImage("Root_Eat", screen, {0, -600}, {1000, 200})->gameObject();
    row->GetComponent<engine::Image>()->SetRaycastTarget(false);
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* b = maw::test::MakeImage(("Eat" + std::to_string(i)).c_str(), row,
                                                   {-200.0f + 200.0f * i, 0}, {150, 150})->gameObject();
      buttons.push_back(b->AddComponent<ButtonOnLongPress>());
    }
    // The screen lists the row's buttons when it is created; the third is taken off the list again.
    ui = screen->AddComponent<classic::UI_Game_Ctrl>();
    ui->Eats.resize(2);
    classic::EventMgr::Instance()->AddListener(
        classic::EventName::ClickUIFire, classic::event_handler::FromFunction([this](const std::string&, const std::any& u) {
          requests.push_back(std::any_cast<FireInfo>(u));
        }));
    world.step();
    // The screen hides its counter row at its first frame; a stage start shows it again.
    row->SetActive(true);
    world.step();
  }

  static engine::Vector2 At(int i) { return kCentre + engine::Vector2{-200.0f + 200.0f * i, -600}; }

  classic::UI_Game_Ctrl* ui = nullptr;
  std::vector<ButtonOnLongPress*> buttons;
  std::vector<FireInfo> requests;
};

TEST_F(FireButtonTest, TheKindIsTheButtonsPlaceInTheScreensList) {
  EXPECT_EQ(buttons[0]->EatArrIndex, 0);
  EXPECT_EQ(buttons[1]->EatArrIndex, 1);
  EXPECT_EQ(buttons[2]->EatArrIndex, -1);  // not listed: its requests carry a kind nobody fires
  EXPECT_EQ(buttons[1]->uiGameCtrl.get(), ui);
}

TEST_F(FireButtonTest, HoldingOneSecondSendsThirtyOneRequestsOfItsKind) {
  int repeats = 0;
  buttons[1]->m_OnLongpress.AddListener([&] { ++repeats; });
  world.pointerDown(At(1));
  world.step();
  ASSERT_EQ(requests.size(), 1u);  // at the press
  EXPECT_TRUE(buttons[1]->isPointDown);
  world.step(60);  // one second at 60 frames per second: a request every second frame
  EXPECT_EQ(requests.size(), 31u);
  EXPECT_EQ(repeats, 31);
  for (const FireInfo& f : requests) {
    EXPECT_EQ(f.EatArrIndex, 1);
    EXPECT_EQ(f.ObstacleName, "Prefabs/Obstacles/Pool_shotgun");
  }
  world.pointerUp(At(1));
  world.step(10);
  EXPECT_EQ(requests.size(), 31u);
  EXPECT_FALSE(buttons[1]->isPointDown);
}

TEST_F(FireButtonTest, LeavingTheButtonOrSwitchingItOffEndsTheHold) {
  world.pointerDown(At(0));
  world.step(5);  // the press, then frames 3 and 5
  size_t held = requests.size();
  EXPECT_EQ(held, 3u);
  world.pointerMove(At(0) + engine::Vector2{0, 400});
  world.step(10);
  EXPECT_EQ(requests.size(), held);

  world.pointerUp(At(0) + engine::Vector2{0, 400});
  world.step();
  world.pointerDown(At(0));
  world.step();
  buttons[0]->SetEnabled(false);
  world.step(10);
  buttons[0]->SetEnabled(true);
  world.step(10);
  EXPECT_EQ(requests.size(), held + 1);  // the press only: switched off, the hold is over
}

}  // namespace
}  // namespace classic_test
