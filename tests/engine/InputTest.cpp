/*
 * Drives engine::Input and the scripted backend frame by frame through a TestWorld. A test pushes
 * pointer events or installs a ScriptedInput with SetBackend, steps the world, then reads the
 * outcome from the static Input calls or from the InputManager. Down and up edges hold for a
 * single step, so the order of steps and reads matters. Frames are a sixtieth of a second, which
 * makes 0.1 s six steps. The parser and formatter tests work on text alone and need no world.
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
  // A second step with no new events ends the down edge, while the button stays held until the
  // release below.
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
  // The switch takes effect without another step, so the touch that remains is still in its first
  // frame and reports Began.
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
  // The backend takes over the parsed script, so script is moved from here and not used again.
  // Script times line up with the world's clock, which has not advanced yet.
  w.engine().input().SetBackend(std::make_unique<engine::ScriptedInput>(std::move(script)));
  w.advance(0.1);
  // A tap is a press followed by a release one frame later: down at frame 6, up at frame 7. The
  // key command below does the same at frames 12 and 13.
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
  w.step(3);
  EXPECT_GT(Input::mousePosition().x, 0.0f);
  // The drag starts at 0.3 s and lasts 0.1 s, so it is over by frame 24. This reaches frame 27,
  // where the button is up and the pointer rests on the end point.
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
      {"1 down 1 2 pointer 3\n", "script:1: expected a pointer 0, 1 or 2"},
      {"1 tap 1 2 pointer 1\n", "script:1: unexpected 'pointer'"},
      {"1 up soon\n", "script:1: expected x"},
  };
  for (auto& [text, message] : cases) {
    try {
      engine::ScriptedInput::Parse(text);
      // Reached only when Parse accepts the text. Another exception type would not be caught here
      // and would fail the test too.
      ADD_FAILURE() << "accepted: " << text;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

TEST(Input, ScriptPointersBeyondThePrimaryOneKeepTheirOwnPlace) {
  maw::test::TestWorld w;
  auto script = engine::ScriptedInput::Parse(
      "0 down 10 20 pointer 1\n"
      "0 down 300 400\n"
      "0.05 up pointer 1   # where pointer 1 last was, not the primary one\n");
  w.engine().input().SetBackend(std::make_unique<engine::ScriptedInput>(std::move(script)));
  w.step();
  engine::InputManager& in = w.engine().input();
  // Pointer 1 goes down before pointer 0 in the script, so a release that reused the latest
  // position would end at 300 instead of 10.
  EXPECT_TRUE(in.down(0) && in.down(1));
  w.step(2);  // frame 3, 0.05 s
  EXPECT_TRUE(in.up(1));
  EXPECT_TRUE(in.held(0));
  EXPECT_EQ(in.position(1).x, 10.0f);
  EXPECT_EQ(in.position(0).x, 300.0f);
}

// What a recording writes, a script reads back to the bit: times, positions, pointers, keys.
TEST(Input, FormattedEventsReadBackExactly) {
  using K = engine::InputEvent::Kind;
  auto event = [](K kind, float x, float y, int pointer = 0, KeyCode key = KeyCode::None) {
    engine::InputEvent e;
    e.kind = kind;
    e.position = {x, y};
    e.pointer = pointer;
    e.key = key;
    return e;
  };
  // The values are hard to print exactly: a third has no finite decimal form, and the floats
  // include one near the top of their range. Too few digits in Format would make the exact
  // comparisons below fail.
  const std::pair<double, engine::InputEvent> cases[] = {
      {1.0 / 3.0, event(K::PointerDown, 270.5f, 1e-7f)},
      {2.0166666666666679, event(K::PointerMove, 123.333336f, -0.0f, 2)},
      {1e-5, event(K::PointerUp, 3.4e38f, 960.25f, 1)},
      {7.0, event(K::KeyDown, 0, 0, 0, KeyCode::Mouse1)},
      {7.5, event(K::KeyUp, 0, 0, 0, KeyCode::F12)},
      {8.0, event(K::FocusLost, 0, 0)},
      {8.1, event(K::FocusGained, 0, 0)},
      {9.0, event(K::Quit, 0, 0)},
  };
  for (const auto& [time, e] : cases) {
    std::string line = engine::ScriptedInput::Format(time, e);
    // No case uses a negative time, so a ParseEvent that returned true without setting t would be
    // noticed.
    double t = -1;
    engine::InputEvent back;
    ASSERT_TRUE(engine::ScriptedInput::ParseEvent(line, "rec", 1, t, back)) << line;
    EXPECT_EQ(t, time) << line;
    EXPECT_EQ(back.kind, e.kind) << line;
    // Position and pointer are compared just for the pointer kinds. The key is compared for every
    // kind, with None expected where the event has no key.
    bool pointer = e.kind == K::PointerDown || e.kind == K::PointerMove || e.kind == K::PointerUp;
    if (pointer) {
      EXPECT_EQ(back.pointer, e.pointer) << line;
      EXPECT_EQ(back.position.x, e.position.x) << line;
      EXPECT_EQ(back.position.y, e.position.y) << line;
    }
    EXPECT_EQ(back.key, e.key) << line;
  }
  // What input ignores anyway has no line.
  EXPECT_EQ(engine::ScriptedInput::Format(1, event(K::KeyDown, 0, 0)), "");
  // Scripts know pointers 0 to 2, so an event for pointer 5 gives an empty string instead of a
  // line that could not be read back.
  EXPECT_EQ(engine::ScriptedInput::Format(1, event(K::PointerDown, 0, 0, 5)), "");
  double t;
  engine::InputEvent e;
  EXPECT_FALSE(engine::ScriptedInput::ParseEvent("  # a comment", "rec", 1, t, e));
  // A line without an event returns false, but a tap throws: it stands for two events, and
  // ParseEvent fills in one.
  EXPECT_THROW(engine::ScriptedInput::ParseEvent("1 tap 1 2", "rec", 1, t, e), std::runtime_error);
}

// A recorder sees what the backend delivered, in order, and not what code pushed (the bots' fingers).
TEST(Input, PollObserverSeesTheBackendsEventsOnly) {
  maw::test::TestWorld w;
  w.engine().input().SetBackend(
      std::make_unique<engine::ScriptedInput>(engine::ScriptedInput::Parse("0 down 5 6\n0 keydown a\n")));
  std::vector<engine::InputEvent> seen;
  w.engine().input().SetPollObserver(
      [&](std::span<const engine::InputEvent> events) { seen.insert(seen.end(), events.begin(), events.end()); });
  // Pushed as pointer 1 while the script uses pointer 0, so down(1) at the end can come only from
  // this push.
  w.pointerDown({1, 1}, 1);
  w.step();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].kind, engine::InputEvent::Kind::PointerDown);
  EXPECT_EQ(seen[0].position.x, 5.0f);
  EXPECT_EQ(seen[1].key, KeyCode::A);
  EXPECT_TRUE(w.engine().input().down(1)) << "the pushed event still applies";
}

}  // namespace
