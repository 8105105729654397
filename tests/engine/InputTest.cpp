/*
 * Checks what the static Input queries report once a frame has run, for pointer events pushed into
 * a TestWorld and for a timed script installed as the input backend. The interactive tests follow
 * one path: supply events, step frames, then read the queries, which answer for the world just
 * built. The last test needs no world, because it only parses bad scripts and compares the error
 * text.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "support/TestWorld.h"

namespace {

using engine::Input;
using engine::KeyCode;

TEST(Input, PointerEdgesLastOneFrame) {
  maw::test::TestWorld w;
  w.pointerDown({100, 200});
  w.step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition().y, 200.0f);
  EXPECT_EQ(Input::touchCount(), 1);
  w.step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  w.pointerUp({100, 200});
  w.step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  // Down and up within one frame still show both edges.
  w.pointerDown({1, 1});
  w.pointerUp({1, 1});
  w.step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST(Input, MultiTouchSwitchHidesExtraPointers) {
  maw::test::TestWorld w;
  w.pointerDown({10, 10}, 0);
  w.pointerDown({20, 20}, 1);
  w.step();
  EXPECT_EQ(Input::touchCount(), 2);
  // No frame runs after the switch, so the count must drop from 2 to 1 when queried, and the
  // remaining touch must keep its phase.
  Input::SetMultiTouchEnabled(false);
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Began);
}

TEST(Input, ScriptDrivesPointerAndKeysAtTheirTimes) {
  maw::test::TestWorld w;
  auto script = engine::ScriptedInput::Parse(
      "# comment\n"
      "0.1 tap 50 60\n"
      "0.2 key space\n"
      "0.3 drag 0 0 100 0 0.1   # moves every frame\n");
  w.engine().input().SetBackend(std::make_unique<engine::ScriptedInput>(std::move(script)));
  // The frame notes below imply 60 frames per second, so 0.1 s ends on frame 6, where the tap
  // shows its down edge.
  w.advance(0.1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition().x, 50.0f);
  w.step();  // frame 7
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  w.step(5);  // frame 12, 0.2 s
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  w.step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  w.step(5);  // frame 18, 0.3 s
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // Three frames are 0.05 s, half of the drag's 0.1 s, so the pointer must already have left x =
  // 0.
  w.step(3);
  EXPECT_GT(Input::mousePosition().x, 0.0f);
  w.advance(0.1);
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition().x, 100.0f);
}

TEST(Input, BadScriptsNameTheLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"0.1 tap 5\n", "script:1: expected y"},
      {"\n\nsoon tap 1 2\n", "script:3: expected a time"},
      {"1 jump\n", "script:1: unknown command 'jump'"},
      {"1 key hyperspace\n", "script:1: unknown key 'hyperspace'"},
      {"1 key F13\n", "script:1: unknown key 'F13'"},
      {"1 key F44444444444444444444\n", "script:1: unknown key 'F44444444444444444444'"},
      {"1 up 1 2 3\n", "script:1: unexpected '3'"},
  };
  for (auto& [text, message] : cases) {
    try {
      engine::ScriptedInput::Parse(text);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
