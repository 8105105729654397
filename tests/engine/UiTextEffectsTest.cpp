// What makes a text read anywhere and in the player's language: shadows and outlines that follow their text,
// texts written per language, and score pop-ups that spread and fade.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/LanguageText.h"
#include "engine/core/ProcessState.h"
#include "engine/ui/PopupSpread.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextShadow.h"
#include "support/TestWorld.h"
#include "support/UiObjects.h"

namespace {

using namespace engine;

// Members are built in the order they are declared, so the world exists before MakeCanvas puts a
// canvas in it and before the constructor body adds the label. Moving w below canvas would break
// that order.
struct Labelled {
  maw::test::TestWorld w;
  GameObject* canvas = maw::test::MakeCanvas();
  Text* text = nullptr;
  TextShadow* shadow = nullptr;

  explicit Labelled(bool outline) {
    GameObject* go = GameObject::Create("Label", true);
    go->transform()->SetParent(canvas->transform(), false);
    static_cast<RectTransform*>(go->transform())->SetSizeDelta({300, 80});
    text = go->AddComponent<Text>();
    text->SetText("0:20");
    text->SetFontSize(40);
    text->SetColor(Color(1, 0.9f, 0.2f, 1));
    shadow = go->AddComponent<TextShadow>();
    // The outline flag and the distance are set before the step because the tests look at the
    // copies straight after construction, and the step is the one frame that runs in between.
    shadow->outline = outline;
    shadow->effectDistance = {4, -3};
    w.step();
  }
};

TEST(UiTextShadow, CopiesDrawBehindTheTextAndFollowItWhileTheTextItselfIsHidden) {
  for (bool outline : {false, true}) {
    SCOPED_TRACE(outline);
    Labelled l(outline);
    // This is a reference to the component's own list, so the checks after the second step see its
    // contents at that time and not a snapshot.
    const auto& copies = l.shadow->copies();
    // An outline needs four moved copies plus the face, which makes 5; a plain shadow needs one
    // moved copy plus the face, which makes 2.
    ASSERT_EQ(copies.size(), outline ? 5u : 2u) << "the effect copies, then the face";
    EXPECT_FLOAT_EQ(l.text->canvasColor().a, 0) << "the text's own glyphs give way to the copies";
    // The face last (drawn on top), in the text's colour; the others in the effect colour, moved.
    EXPECT_EQ(copies.back()->color(), l.text->color());
    EXPECT_EQ(static_cast<RectTransform*>(copies.back()->transform())->anchoredPosition(), Vector2(0, 0));
    // The bound i + 1 < size leaves out the last entry, the face, which has been checked above.
    // Sibling index i means the effect copies are the first children, and so are drawn before the
    // face.
    for (size_t i = 0; i + 1 < copies.size(); ++i) {
      EXPECT_EQ(copies[i]->color(), l.shadow->effectColor);
      Vector2 at = static_cast<RectTransform*>(copies[i]->transform())->anchoredPosition();
      // Only the size of the move is compared, 4 across and 3 down or up, because the copies of an
      // outline lie on different sides of the text.
      EXPECT_FLOAT_EQ(std::abs(at.x), 4);
      EXPECT_FLOAT_EQ(std::abs(at.y), 3);
      EXPECT_EQ(copies[i]->transform()->GetSiblingIndex(), static_cast<int>(i));
    }
    // What the game changes on the text reaches every copy by the end of the frame: words, size, fading.
    l.text->SetText("0:05");
    l.text->SetFontSize(56);
    Color faded = l.text->color();
    faded.a = 0.5f;
    l.text->SetColor(faded);
    l.w.step();
    for (const auto& copy : copies) {
      EXPECT_EQ(copy->text(), "0:05");
      EXPECT_EQ(copy->fontSize(), 56);
    }
    // The effect colour fades with the text: its own alpha is multiplied by the text's 0.5. The
    // face has no alpha of its own and takes the 0.5 directly.
    EXPECT_FLOAT_EQ(copies.front()->color().a, l.shadow->effectColor.a * 0.5f);
    EXPECT_FLOAT_EQ(copies.back()->color().a, 0.5f);
    // Equal counts also show that the change of words and size left no outdated copies behind as
    // extra children.
    EXPECT_EQ(l.text->gameObject()->transform()->childCount(), static_cast<int>(copies.size()))
        << "the copies live under the text, not beside it";
  }
}

TEST(UiTextShadow, ContrastPicksBlackForLightTextAndWhiteForDark) {
  // The component is used here without a game object, since CopyColor needs nothing but its fields
  // and the colour passed in.
  TextShadow s;
  s.contrast = true;
  s.effectColor = Color(0.3f, 0.3f, 0.3f, 0.7f);
  struct Case {
    Color text;
    // The value wanted in red and blue: 0 for a black copy, 1 for a white one. The light yellow
    // (1, 0.9, 0.2) gives 0 and the dark blue (0.1, 0.1, 0.5) gives 1.
    float expected;
  } cases[] = {{Color::white(), 0}, {Color(1, 0.9f, 0.2f, 1), 0}, {Color(0.1f, 0.1f, 0.5f, 1), 1}, {Color(0.5f, 0.1f, 0.1f, 1), 1}};
  for (const Case& c : cases) {
    Color got = s.CopyColor(c.text);
    EXPECT_FLOAT_EQ(got.r, c.expected);
    EXPECT_FLOAT_EQ(got.b, c.expected);
    // Contrast replaces the hue only; the alpha still comes from effectColor, 0.7 in every case.
    EXPECT_FLOAT_EQ(got.a, 0.7f);
  }
  s.contrast = false;
  EXPECT_EQ(s.CopyColor(Color::white()), s.effectColor);
}

TEST(UiLanguageText, TheSystemLanguageChoosesTheTextAndAnEmptyEntryKeepsTheTemplates) {
  LanguageText t;
  t.ChineseSimplified = "下载";
  t.ChineseTraditional = "下載";
  t.English = "Get";
  struct Case {
    SystemLanguage language;
    const char* text;
  } cases[] = {{SystemLanguage::Chinese, "下载"},          {SystemLanguage::ChineseSimplified, "下载"},
               {SystemLanguage::ChineseTraditional, "下載"}, {SystemLanguage::English, "Get"},
               {SystemLanguage::Japanese, "Get"}};
  // Plain Chinese reads the simplified entry, and Japanese, which has no entry set here, falls
  // back to English.
  for (const Case& c : cases) EXPECT_EQ(t.For(c.language), c.text);

  maw::test::TestWorld w;  // tests run in English
  // As a template builds it: the fields are in place when the object wakes.
  auto wake = [](const char* english) {
    GameObject* go = GameObject::Create("Ad", true);
    // The object is switched off before its components are added, so LanguageText wakes at
    // SetActive(true), when both of its entries and the template text are already set.
    go->SetActive(false);
    auto* text = go->AddComponent<Text>();
    text->SetText("下载");
    auto* lang = go->AddComponent<LanguageText>();
    lang->ChineseSimplified = "下载";
    lang->English = english;
    go->SetActive(true);
    return text->text();
  };
  EXPECT_EQ(wake("Get"), "Get");
  EXPECT_EQ(wake(""), "下载") << "an empty entry keeps the template's text";
}

TEST(UiPopupSpread, PopupsCloseInTimeStepAsideAndEachFadesBeforeItGoes) {
  maw::test::TestWorld w;
  GameObject* canvas = maw::test::MakeCanvas();
  auto make = [&] {
    GameObject* go = GameObject::Create("Popup", true);
    go->transform()->SetParent(canvas->transform(), false);
    go->AddComponent<Text>()->SetText("+10");
    auto* spread = go->AddComponent<PopupSpread>();
    return std::make_pair(go, spread);
  };
  std::vector<float> xs;
  // The three pop-ups are made without a frame between them, so they belong to one run and take
  // steps 0, 1 and 2.
  for (int i = 0; i < 3; ++i) xs.push_back(make().first->transform()->localPosition().x);
  PopupSpread probe;
  EXPECT_FLOAT_EQ(xs[0], 0);
  EXPECT_FLOAT_EQ(xs[1], probe.OffsetOf(1).x);
  EXPECT_FLOAT_EQ(xs[2], probe.OffsetOf(2).x);
  EXPECT_NE(xs[1], xs[2]);
  // One second without a new pop-up is enough to end the run, so the next one counts from step 0
  // again.
  w.advance(1.0);
  auto [late, spread] = make();
  EXPECT_FLOAT_EQ(late->transform()->localPosition().x, 0) << "after a pause a new run starts in the middle";
  Text* text = late->GetComponent<Text>();
  w.advance(0.4);
  EXPECT_FLOAT_EQ(text->color().a, 1) << "whole for the first half of its life";
  // The pop-up is now 0.9 seconds old. Its text is still read here, so the object has to live at
  // least that long, nearly faded out.
  w.advance(0.5);
  EXPECT_LT(text->color().a, 0.3f);
  (void)spread;
}

// The run of pop-ups is process state: after a reset, a new engine's first pop-up starts in the middle again.
TEST(UiPopupSpread, AProcessResetStartsANewRun) {
  // Each call has a world of its own that ends on return, so two calls act as two engines in one
  // process. The position is read before that world goes.
  auto firstPopupX = [] {
    maw::test::TestWorld w;
    GameObject* go = GameObject::Create("Popup", true);
    go->transform()->SetParent(maw::test::MakeCanvas()->transform(), false);
    go->AddComponent<PopupSpread>();
    return go->transform()->localPosition().x;
  };
  ResetProcessState();
  EXPECT_FLOAT_EQ(firstPopupX(), 0);
  ResetProcessState();
  EXPECT_FLOAT_EQ(firstPopupX(), 0) << "stepped aside by the pop-up of the engine before";
}

}  // namespace
