// The text checks of make screens' pictures: texts that leave their box or the screen, or lose lines to their
// box, are found among the texts the UI draws; hidden and slid-out texts are not; English pictures list the
// texts with Chinese in them but for the game's fixed texts.
#include <gtest/gtest.h>

#include <string>

#include "TextFit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"
#include "support/UiObjects.h"

namespace {

using namespace engine;

struct Screen {
  maw::test::TestWorld w;  // 1080 x 1920, the canvas unit is a pixel
  GameObject* canvas = maw::test::MakeCanvas();

  Text* Add(const std::string& words, Vector2 centre, Vector2 size, int fontSize = 40,
            HorizontalWrapMode wrap = HorizontalWrapMode::Overflow) {
    GameObject* go = GameObject::Create("T" + std::to_string(++count), true);
    go->transform()->SetParent(canvas->transform(), false);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    auto* t = go->AddComponent<Text>();
    t->SetText(words);
    t->SetFontSize(fontSize);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->SetHorizontalOverflow(wrap);
    return t;
  }
  std::vector<screens::TextMisfit> Misfits() {
    w.step();
    return screens::FindTextMisfits(1080, 1920);
  }
  int count = 0;
};

TEST(TextFit, FindsTextsPastTheirBoxOrTheScreenOrShortOfLinesAndNothingElse) {
  struct Case {
    const char* name;
    const char* words;
    Vector2 centre, size;
    HorizontalWrapMode wrap;
    const char* finding;  // a piece of the finding, or null for none
  } cases[] = {
      {"fits", "Play", {0, 0}, {300, 80}, HorizontalWrapMode::Overflow, nullptr},
      {"wider than its box", "Everything swallowed!", {0, 0}, {300, 80}, HorizontalWrapMode::Overflow,
       "past the left, "},
      {"past the screen's edge", "Skins", {520, 0}, {200, 80}, HorizontalWrapMode::Overflow, "of the screen"},
      {"lines cut", "one two three four five six seven", {0, 0}, {200, 50}, HorizontalWrapMode::Wrap, "characters"},
      {"slid out of sight", "Time's up!", {1400, 0}, {300, 80}, HorizontalWrapMode::Overflow, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen s;
    Text* t = s.Add(c.words, c.centre, c.size, 40, c.wrap);
    auto found = s.Misfits();
    if (!c.finding) {
      EXPECT_TRUE(found.empty()) << (found.empty() ? "" : found[0].what);
      continue;
    }
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].path, t->gameObject()->path());
    EXPECT_EQ(found[0].text, c.words);
    EXPECT_NE(found[0].what.find(c.finding), std::string::npos) << found[0].what;
  }
}

TEST(TextFit, AHiddenOrFittedTextIsNotAFinding) {
  Screen s;
  Text* hidden = s.Add("Everything swallowed!", {0, 0}, {200, 80});
  Color c = hidden->color();
  c.a = 0;
  hidden->SetColor(c);
  Text* fitted = s.Add("Everything swallowed!", {0, 300}, {300, 80});
  fitted->SetResizeTextForBestFit(true);
  fitted->SetResizeTextMinSize(10);
  fitted->SetResizeTextMaxSize(40);
  EXPECT_TRUE(s.Misfits().empty());
}

TEST(TextFit, ChineseInAnEnglishPictureIsListedButTheFixedTexts) {
  Screen s;
  s.Add("Play", {0, 0}, {300, 80});
  s.Add("金币不足！", {0, 200}, {300, 80});
  s.Add("软酱", {0, 400}, {300, 80});
  s.Add("当前钻石不足", {0, 600}, {300, 80});
  s.w.step();
  auto found = screens::FindChineseTexts({"金币不足！", "当前*"});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].text, "软酱");
}

}  // namespace
