#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputBackend.h"
#include "render/CanvasFit.h"
#include "render/DomKeys.h"
#include "render/PagePointer.h"

namespace {

using engine::InputEvent;
using engine::KeyCode;
using Kind = InputEvent::Kind;

TEST(DomKeys, MapToTheKeysTheDesktopMaps) {
  struct Case {
    const char* code;
    const char* key;
    KeyCode expected;
  } cases[] = {
      {"KeyA", "a", KeyCode::A},           {"KeyZ", "Z", KeyCode::Z},  // shifted letters are the same key
      {"KeyQ", "a", KeyCode::A},           // a layout that puts A where Q is: the letter it types, as SDL's keys
      {"KeyA", "\xd1\x84", KeyCode::A},    // a non-Latin layout: the physical key
      {"Digit0", "0", KeyCode::Alpha0},    {"Digit9", "(", KeyCode::Alpha9},
      {"F1", "F1", KeyCode::F1},           {"F12", "F12", KeyCode::F12},     {"F13", "F13", KeyCode::None},
      {"Space", " ", KeyCode::Space},      {"Enter", "Enter", KeyCode::Return}, {"NumpadEnter", "Enter", KeyCode::Return},
      {"Escape", "Escape", KeyCode::Escape}, {"BrowserBack", "BrowserBack", KeyCode::Escape},
      {"ArrowLeft", "ArrowLeft", KeyCode::LeftArrow}, {"ShiftRight", "Shift", KeyCode::RightShift},
      {"ControlLeft", "Control", KeyCode::LeftControl}, {"Backspace", "Backspace", KeyCode::Backspace},
      {"CapsLock", "CapsLock", KeyCode::None}, {"", "", KeyCode::None},
  };
  for (const auto& c : cases) EXPECT_EQ(render::MapDomKey(c.code, c.key), c.expected) << c.code << " / " << c.key;
}

TEST(CanvasFit, KeepsThePortraitShapeCentredAtTheDevicePixelRatio) {
  struct Case {
    double vw, vh, dpr;
    double cssW, cssH, left, top;
    int bufW, bufH;
  } cases[] = {
      {1920, 1080, 1, 607.5, 1080, 656, 0, 608, 1080},   // landscape monitor: bars left and right
      {390, 844, 3, 390, 693.33, 0, 75, 1170, 2080},     // a tall phone: bars above and below, 3 pixels a point
      {360, 640, 2, 360, 640, 0, 0, 720, 1280},          // exactly 9:16
      {800, 600, 1.5, 337.5, 600, 231, 0, 506, 900},     // fractional ratio
      {0, 640, 2, 1, 1, 0, 0, 1, 1},                     // no viewport yet
      {360, 640, 0, 360, 640, 0, 0, 360, 640},           // no ratio reported: 1
  };
  for (const auto& c : cases) {
    render::CanvasFit f = render::FitCanvas(c.vw, c.vh, c.dpr);
    std::string at = std::to_string(c.vw) + "x" + std::to_string(c.vh) + " @" + std::to_string(c.dpr);
    EXPECT_NEAR(f.cssWidth, c.cssW, 0.01) << at;
    EXPECT_NEAR(f.cssHeight, c.cssH, 0.01) << at;
    EXPECT_EQ(f.left, c.left) << at;
    EXPECT_EQ(f.top, c.top) << at;
    EXPECT_EQ(f.bufferWidth, c.bufW) << at;
    EXPECT_EQ(f.bufferHeight, c.bufH) << at;
  }
}

// A 360 x 640 CSS canvas with a 720 x 1280 drawing buffer (pixel ratio 2).
class PagePointerTest : public ::testing::Test {
 protected:
  void SetUp() override { p_.SetCanvas(360, 640, 720, 1280); }
  std::vector<InputEvent> Take() {
    std::vector<InputEvent> out;
    out.swap(out_);
    return out;
  }
  static int Count(const std::vector<InputEvent>& evs, Kind kind, int pointer = -1) {
    int n = 0;
    for (const auto& e : evs) n += e.kind == kind && (pointer < 0 || e.pointer == pointer);
    return n;
  }
  render::PagePointer p_;
  std::vector<InputEvent> out_;
};

TEST_F(PagePointerTest, TheMouseGivesTheDesktopsEventsInBufferPixelsFromTheBottomLeft) {
  p_.MouseButton(true, 0, 10, 20, out_);
  auto evs = Take();
  ASSERT_EQ(evs.size(), 2u);
  EXPECT_EQ(evs[0].kind, Kind::PointerDown);
  EXPECT_EQ(evs[0].pointer, 0);
  EXPECT_FLOAT_EQ(evs[0].position.x, 21.0f);           // (10 + 0.5) x 2
  EXPECT_FLOAT_EQ(evs[0].position.y, 1280.0f - 41.0f);  // from the bottom
  EXPECT_EQ(evs[1].kind, Kind::KeyDown);
  EXPECT_EQ(evs[1].key, KeyCode::Mouse0);
  // The DOM's middle (1) and secondary (2) buttons are the desktop's pointers 2 and 1.
  p_.MouseButton(true, 2, 5, 5, out_);
  p_.MouseButton(true, 1, 5, 5, out_);
  evs = Take();
  EXPECT_EQ(evs[0].pointer, 1);
  EXPECT_EQ(evs[2].pointer, 2);
  p_.MouseMove(100, 100, out_);
  EXPECT_EQ(Count(Take(), Kind::PointerMove), 3) << "every pointer follows the mouse";
  p_.MouseButton(true, 4, 5, 5, out_);
  EXPECT_TRUE(Take().empty()) << "back/forward buttons are not pointers";
}

TEST_F(PagePointerTest, TheFirstFingerIsTheOneTouchUntilItLifts) {
  p_.TouchStart({{7, 100, 200}}, out_);
  auto evs = Take();
  EXPECT_EQ(Count(evs, Kind::PointerDown, 0), 1);
  EXPECT_EQ(Count(evs, Kind::PointerMove, 0), 1) << "the pointer is where the finger landed before it presses";
  EXPECT_EQ(evs.back().kind, Kind::KeyDown);
  EXPECT_EQ(evs.back().key, KeyCode::Mouse0);
  // A second finger, its moves and its lifting change nothing; nor does a mouse meanwhile.
  p_.TouchStart({{9, 300, 300}}, out_);
  p_.TouchMove({{9, 310, 310}}, out_);
  p_.TouchEnd({{9, 310, 310}}, out_);
  p_.MouseButton(true, 0, 1, 1, out_);
  EXPECT_TRUE(Take().empty());
  p_.TouchMove({{9, 1, 1}, {7, 120, 220}}, out_);
  evs = Take();
  ASSERT_EQ(Count(evs, Kind::PointerMove, 0), 1);
  EXPECT_FLOAT_EQ(evs[0].position.x, 241.0f);
  p_.TouchEnd({{7, 120, 220}}, out_);
  evs = Take();
  EXPECT_EQ(Count(evs, Kind::PointerUp, 0), 1);
  EXPECT_FALSE(p_.touching());
  // The next finger down is the touch now.
  p_.TouchStart({{9, 50, 50}}, out_);
  EXPECT_EQ(Count(Take(), Kind::PointerDown, 0), 1);
  p_.TouchEnd({{9, 50, 50}}, out_);  // a cancel lifts as an end does
  EXPECT_EQ(Count(Take(), Kind::PointerUp, 0), 1);
}

}  // namespace
