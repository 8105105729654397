// The immediate-mode debug GUI: what a frame records and how simulated user actions come back.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/DebugGui.h"
#include "engine/ui/HeadlessDebugGui.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

// A tool shaped like the game's error window.
class ErrorWindow : public Component {
 public:
  bool shown = false;
  int clears = 0;
  Rect window{80, 20, 800, 2000};
  Vector2 scroll;
  std::vector<std::string> lines{"first", "second"};
  std::string filter = "x";
  bool verbose = false;

 protected:
  void Awake() override {
    // The lambda holds a raw pointer to this component and redraws the whole tool from its fields
    // on each GUI pass. What the user changed comes back as return values, so it lasts only if it
    // is stored in a field again.
    DebugGui::AddClient(this, [this] {
      DebugGui::Space(40);
      bool pressed = DebugGui::Button("ShowError");
      if (pressed) shown = !shown;
      // The test on pressed short-circuits: in the pass where ShowError reports a press,
      // Button("Clear") is not called at all, so it is neither recorded nor able to take a click.
      if (!pressed && DebugGui::Button("Clear")) ++clears;
      verbose = DebugGui::Toggle(verbose, "Verbose");
      // The field has no label of its own; the test reaches it as "field0".
      filter = DebugGui::TextField(filter);
      if (shown) {
        // Window hands back the rectangle after any drag. Dropping the result would undo the move:
        // from {80, 20}, a drag of {5, 7} has to be kept as {85, 27}.
        window = DebugGui::Window(1, window, [this](int) {
          scroll = DebugGui::BeginScrollView(scroll, 800, 600);
          DebugGui::Space(30);
          for (const auto& l : lines) DebugGui::Label(l, 800);
          DebugGui::EndScrollView();
        }, "Debug Error Window");
      }
    });
  }
};

TEST(UiDebugGui, RecordsEachFrameAndPlaysBackClicks) {
  maw::test::TestWorld w;
  auto* tool = GameObject::Create("Debug")->AddComponent<ErrorWindow>();
  HeadlessDebugGui* gui = DebugGui::headless();
  ASSERT_NE(gui, nullptr);
  w.step();
  EXPECT_TRUE(gui->HasButton("ShowError"));
  EXPECT_TRUE(gui->HasButton("Clear"));
  EXPECT_FALSE(gui->HasLabel("first"));

  // The click is only queued here. The Button call with this text returns true during the next
  // step.
  gui->ClickButton("ShowError");
  w.step();
  EXPECT_TRUE(tool->shown);
  EXPECT_FALSE(gui->HasButton("Clear"));  // not drawn in the frame ShowError was pressed
  w.step();
  EXPECT_EQ(gui->Labels(), (std::vector<std::string>{"first", "second"}));
  const auto& calls = gui->lastFrame();
  auto window = std::find_if(calls.begin(), calls.end(),
                             [](const DebugGuiCall& c) { return c.kind == DebugGuiCall::Kind::BeginWindow; });
  ASSERT_NE(window, calls.end());
  EXPECT_EQ(window->windowId, 1);
  EXPECT_EQ(window->text, "Debug Error Window");

  // All five actions wait for the same step, and each is picked up by the matching call in the
  // tool's lambda. ShowError is not among them, so Clear is drawn and can be pressed.
  gui->DragWindow(1, {5, 7});
  gui->ScrollBy({0, 120});
  gui->ClickToggle("Verbose");
  gui->TypeText("field0", "typed");
  gui->ClickButton("Clear");
  w.step();
  EXPECT_FLOAT_EQ(tool->window.x, 85);
  EXPECT_FLOAT_EQ(tool->window.y, 27);
  EXPECT_FLOAT_EQ(tool->scroll.y, 120);
  EXPECT_TRUE(tool->verbose);
  EXPECT_EQ(tool->filter, "typed");
  EXPECT_EQ(tool->clears, 1);

  // Actions for buttons not drawn that frame are dropped, and inactive tools draw nothing.
  gui->ClickButton("Nowhere");
  w.step();
  tool->gameObject()->SetActive(false);
  w.step();
  EXPECT_TRUE(gui->lastFrame().empty());
  EXPECT_FALSE(DebugGui::Button("ShowError"));  // outside the GUI pass
}

}  // namespace
