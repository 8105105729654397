// Rich-text runs, line breaking and alignment, and the pluggable text metrics.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

// One input with the runs expected from it, in order. The whole vectors are compared, so a
// missing, extra or wrongly split run fails the case.
struct RunCase {
  const char* input;
  std::vector<TextRun> runs;
};

const Color kBase{0.2f, 0.2f, 0.2f, 1};
// The defaults have to match the base style passed to the parser below, so a case spells out only
// what its tags change.
TextRun MakeRun(const char* s, Color c = kBase, int size = 20, bool b = false, bool i = false) { return {s, c, size, b, i}; }

TEST(UiRichText, TagsSplitTextIntoStyledRuns) {
  const Color red{1, 0, 0, 1};
  // Valid tags vanish from the text and nest, so closing the inner colour brings back the outer
  // one. A tag that is unknown, has a bad value or closes nothing stays as literal text, and so
  // does its closing tag: "<foo>x</foo>" is one run.
  const RunCase cases[] = {
      {"plain", {MakeRun("plain")}},
      {"a<color=#FF0000>b</color>c", {MakeRun("a"), MakeRun("b", red), MakeRun("c")}},
      {"<color=#00FF0080>x</color>", {MakeRun("x", {0, 1, 0, 128 / 255.0f})}},
      {"<color=red>x</color><color=\"yellow\">y</color>", {MakeRun("x", red), MakeRun("y", {1, 1, 0, 1})}},
      {"<b>B<i>BI</i></b><size=40>L</size>", {MakeRun("B", kBase, 20, true), MakeRun("BI", kBase, 20, true, true), MakeRun("L", kBase, 40)}},
      {"<color=red>a<color=#0000FF>b</color>c</color>", {MakeRun("a", red), MakeRun("b", {0, 0, 1, 1}), MakeRun("c", red)}},
      {"<b>open to the end", {MakeRun("open to the end", kBase, 20, true)}},
      {"</b>x", {MakeRun("</b>x")}},
      {"<foo>x</foo>", {MakeRun("<foo>x</foo>")}},
      {"<color=#GG0000>x</color>", {MakeRun("<color=#GG0000>x</color>")}},
      {"<size=abc>x", {MakeRun("<size=abc>x")}},
      {"a < b > c", {MakeRun("a < b > c")}},
      {"一<b>二</b>", {MakeRun("一"), MakeRun("二", kBase, 20, true)}},
  };
  TextStyle base{kBase, 20, false, false};
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(ParseRichText(c.input, base), c.runs);
  }
  // With the last argument false nothing is parsed and the tags are ordinary characters.
  EXPECT_EQ(ParseRichText("<b>x</b>", base, false), (std::vector<TextRun>{MakeRun("<b>x</b>")}));
  EXPECT_EQ(StripRichText("<color=red>Hi</color> <b>there</b>"), "Hi there");
}

// The world is a member, so it exists before the constructor body creates the object. The cast in
// rt() relies on that object having a RectTransform.
struct Fixture {
  maw::test::TestWorld w;
  Text* text;
  Fixture() {
    GameObject* go = GameObject::Create("Text", true);
    text = go->AddComponent<Text>();
    text->SetFontSize(20);
  }
  RectTransform* rt() { return static_cast<RectTransform*>(text->transform()); }
};

TEST(UiText, PreferredSizesAndWrapping) {
  Fixture f;
  f.text->SetText("abc");
  // Narrow characters are 0.55 of the font size wide, 3 x 11 = 33 here; wide ones take the full
  // size, so the two below give 40.
  EXPECT_NEAR(f.text->preferredWidth(), 3 * 0.55f * 20, 1e-3f);
  f.text->SetText("你好");
  EXPECT_NEAR(f.text->preferredWidth(), 40, 1e-3f);
  f.text->SetText("<size=40>A</size>b");
  EXPECT_NEAR(f.text->preferredWidth(), 0.55f * 40 + 0.55f * 20, 1e-3f);
  EXPECT_NEAR(f.text->preferredHeight(), 1.15f * 40, 1e-3f);  // the line's largest size

  // Words wrap as wholes; wide characters break anywhere; explicit breaks always.
  f.rt()->SetSizeDelta({60, 200});
  // On one line this would be 7 x 11 = 77, over the 60 available. The break falls after the space,
  // which stays at the end of the first line.
  f.text->SetText("aaa bbb");
  const TextLayoutResult& l = f.text->layout();
  ASSERT_EQ(l.lines.size(), 2u);
  EXPECT_EQ(l.lines[0].spans[0].text, "aaa ");
  EXPECT_EQ(l.lines[1].spans[0].text, "bbb");
  EXPECT_NEAR(l.lines[1].top, 1.15f * 20, 1e-3f);
  f.text->SetText("一二三四五");
  EXPECT_EQ(f.text->layout().lines.size(), 2u);  // 3 + 2 characters of 20
  // The empty line between the two breaks counts as a line.
  f.text->SetText("a\n\nb");
  EXPECT_EQ(f.text->layout().lines.size(), 3u);
  f.text->SetLineSpacing(2);
  EXPECT_NEAR(f.text->preferredHeight(), 1.15f * 20 * 5, 1e-3f);  // two gaps of twice the line height, one line

  // Overflow instead of wrap: one line.
  f.text->SetLineSpacing(1);
  f.text->SetText("aaa bbb");
  f.text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  EXPECT_EQ(f.text->layout().lines.size(), 1u);
}

TEST(UiText, AlignmentTruncationAndBestFit) {
  Fixture f;
  f.rt()->SetSizeDelta({200, 100});
  f.text->SetText("ab");
  f.text->SetAlignment(TextAnchor::MiddleCenter);
  const TextLayoutResult& l = f.text->layout();
  ASSERT_EQ(l.lines.size(), 1u);
  // "ab" is 2 x 11 = 22 wide and one line is 1.15 x 20 = 23 high, giving x = 89 and top = 38.5,
  // with top measured downwards.
  EXPECT_NEAR(l.lines[0].x, (200 - 22) / 2.0f, 1e-3f);
  EXPECT_NEAR(l.lines[0].top, (100 - 23) / 2.0f, 1e-3f);
  f.text->SetAlignment(TextAnchor::LowerRight);
  EXPECT_NEAR(f.text->layout().lines[0].x, 200 - 22, 1e-3f);

  f.text->SetAlignment(TextAnchor::UpperLeft);
  f.text->SetText("1\n2\n3\n4\n5");
  // A fifth line would end at 115, so it is dropped whole until vertical overflow is allowed.
  EXPECT_EQ(f.text->layout().lines.size(), 4u);  // 4 x 23 fit in 100
  f.text->SetVerticalOverflow(VerticalWrapMode::Overflow);
  EXPECT_EQ(f.text->layout().lines.size(), 5u);

  f.text->SetText("aaaaaaaaaa");  // 10 narrow characters
  // Best fit picks a size between the limits instead of the 20 set by the fixture. Horizontal
  // overflow does not lift the width limit here.
  f.text->SetResizeTextForBestFit(true);
  f.text->SetResizeTextMinSize(10);
  f.text->SetResizeTextMaxSize(60);
  f.text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  EXPECT_EQ(f.text->cachedFontSize(), 36);  // 10 * 0.55 * 36 = 198 <= 200 < 10 * 0.55 * 37
}

// Counts bytes, not characters, and ignores font and style. "abc" at size 20 gives 3 x 20 = 60 and
// a line height of 40, far from the built-in 33 and 23.
class FixedMeasurer : public TextMeasurer {
 public:
  float Width(std::string_view s, const Font*, int size, bool, bool) const override {
    return static_cast<float>(s.size() * static_cast<size_t>(size));
  }
  float LineHeight(const Font*, int size) const override { return 2.0f * static_cast<float>(size); }
};

TEST(UiText, AnInstalledMeasurerReplacesTheApproximation) {
  Fixture f;
  f.text->SetText("abc");
  f.rt()->SetSizeDelta({1000, 1000});
  float before = f.text->layout().width;
  TextMeasurer::Install(std::make_shared<FixedMeasurer>());
  EXPECT_NEAR(f.text->preferredWidth(), 60, 1e-3f);
  EXPECT_NEAR(f.text->layout().width, 60, 1e-3f);  // cached layouts are redone
  EXPECT_NEAR(f.text->preferredHeight(), 40, 1e-3f);
  // The measurer is shared by all texts, so it must be removed before the test ends or later tests
  // would measure with it. Passing null brings the built-in one back.
  TextMeasurer::Install(nullptr);
  EXPECT_NEAR(f.text->layout().width, before, 1e-3f);
}

TEST(UiText, Utf8DecodingSurvivesBrokenBytes) {
  std::string s = "a\xE4\xBD\xA0\xFF\xE4";  // a, 你, a stray byte, a cut-off sequence
  std::vector<uint32_t> cps;
  // NextCodepoint moves i itself, so it has to advance on bad bytes too or this loop would not
  // end. Each broken piece gives one U+FFFD.
  for (size_t i = 0; i < s.size();) cps.push_back(NextCodepoint(s, i));
  EXPECT_EQ(cps, (std::vector<uint32_t>{'a', 0x4F60, 0xFFFD, 0xFFFD}));
}

}  // namespace
