// The simulated native views, the widgets and their layout rule.
#include "AdsFixture.h"

#include "ads/NativeAdViews.h"
#include "engine/ui/EventSystem.h"

using maw::test::Variant;
using nlohmann::json;
using nimb::NimbAdParame;
using nimb::NimbUtils;

namespace {

// Checks where native views and widgets land on the canvas, how they scale with the screen, and
// how they come and go. Positions are worked out on a 1080 by 1920 canvas with its origin in the
// centre, so its edges lie at 540 and 960 to either side. A view needs a canvas to hang under;
// tests that destroy one check what the layer does without it. The last test enters through scene
// components and looks at the host calls instead.
class Views : public maw::test::AdsTest {
 protected:
  engine::Vector3 Pos(engine::GameObject* g) { return g->transform()->localPosition(); }
};

TEST_F(Views, TheLayoutRuleTakesTopOverBottomAndLeftOverRight) {
  MakeWorld(Variant::Debug);
  engine::GameObject* canvas = MakeCanvas();
  struct Case {
    // A side of -1 is not set, while 0 is a real distance. In the first case top 300 wins over
    // bottom 650 and gives y = 960 - 80 - 300 = 580; in the second, right 0 gives x = 440 and
    // bottom 650 gives y = -210; with no side set the node stays in the centre.
    float left, top, right, bottom, scale;
    float x, y;
  } cases[] = {
      {0, 300, -1, 650, 0.8f, 0 + 80 - 540, 960 - 80 - 300},  // 200-unit node at 0.8: 160 wide
      {-1, -1, 0, 650, 1, 540 - 100, -(960 - 100 - 650)},
      {-1, -1, -1, -1, 1, 0, 0},
  };
  for (const Case& c : cases) {
    engine::GameObject* node = engine::GameObject::Create("Node", true);
    engine::RectTransform::Of(node->transform())->SetSizeDelta({200, 200});
    NimbAdParame p(nullptr, c.left, c.top, c.right, c.bottom, c.scale);
    ASSERT_TRUE(NimbUtils::setNodeTransform(node, p));
    // The parameter had no parent; the call wrote the canvas it found back into it.
    EXPECT_EQ(p.parent.get(), canvas->transform());
    EXPECT_NEAR(Pos(node).x, c.x, 1e-3);
    EXPECT_NEAR(Pos(node).y, c.y, 1e-3);
    EXPECT_FLOAT_EQ(node->transform()->localScale().x, c.scale);
  }
}

TEST_F(Views, TheScreenRatioFollowsWholePixelMultiples) {
  struct Case {
    int w, h;
    float ratio, scale;
  } cases[] = {{720, 1280, 0, 1}, {1080, 1920, 1, 1}, {2159, 3840, 1, 1}, {2160, 3840, 2, 2},
               {1280, 720, 0, 1}, {3840, 2160, 1.4f, 1.4f}};
  // Sizes are divided by 1080 and 1920 in whole steps: 2159 pixels still give 1 and 2160 give 2. A
  // ratio of 0 would make a view vanish, so its scale becomes 1.
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(NimbUtils::ScreenRatio(c.w, c.h), c.ratio) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(NimbUtils::ViewScale(c.w, c.h), c.scale) << c.w << "x" << c.h;
  }
}

TEST_F(Views, TheBannerRestsOnTheCanvasBottomAtEveryScale) {
  // The heights come out exact, 1280 and 3840, while the canvas keeps its reference size on both
  // screens.
  for (int w : {720, 2160}) {
    MakeWorld(Variant::Debug, 0.1, w, w * 16 / 9);
    MakeCanvas();
    StartLayer();
    nimb::NativeBannerAd* banner = NimbUtils::instance->createNativeBanner();
    ASSERT_NE(banner, nullptr);
    float s = w == 720 ? 1 : 2;
    auto* rect = engine::RectTransform::Of(banner->transform());
    EXPECT_FLOAT_EQ(banner->transform()->localScale().x, s);
    // The centre's y less half the scaled height is the banner's lower edge, which must meet the
    // canvas bottom at -960.
    EXPECT_NEAR(Pos(banner->gameObject()).y - s * rect->rect().height / 2, -960, 1e-3);
    EXPECT_LE(s * rect->rect().width, 1080);  // the template fits the canvas at scale 2
  }
}

TEST_F(Views, AWidgetWhoseParentWentGoesUnderTheCanvasAndWithoutACanvasNothingShows) {
  MakeWorld(Variant::Debug);
  StartLayer();
  engine::GameObject* screen = engine::GameObject::Create("Screen", true);
  NimbAdParame p(screen->transform(), 0, 300, -1, -1, 0.8f);
  // From here p names a parent that no longer exists, and the scene has no canvas to fall back on.
  engine::Object::DestroyImmediate(screen);
  NimbUtils::showMoreGamesWidget(&p);
  EXPECT_FALSE(NimbUtils::_moreGamesWidget);
  EXPECT_TRUE(Logged("erro , 场景中没有Canvas节点！"));
  NimbUtils::showMsg("hi");
  EXPECT_TRUE(Logged("erro 场景中没有Canvas节点，无法显示提示：hi"));
  engine::GameObject* canvas = MakeCanvas();
  // The same parameter is used again: with a canvas in the scene, the lost parent is replaced by
  // it.
  NimbUtils::showMoreGamesWidget(&p);
  ASSERT_TRUE(NimbUtils::_moreGamesWidget);
  EXPECT_EQ(NimbUtils::_moreGamesWidget->transform()->parent(), canvas->transform());
  NimbUtils::showPrivacyWidget(nullptr);
  EXPECT_TRUE(Logged("erro , 传入节点的参数异常"));
}

TEST_F(Views, TheMessagePanelGoesAfterThreeSecondsEvenIfItsSceneWentFirst) {
  MakeWorld(Variant::Debug);
  engine::GameObject* canvas = MakeCanvas();
  StartLayer();
  NimbUtils::showMsg("短消息");
  engine::GameObject* panel = engine::GameObject::Find("Canvas/NimbMsg");
  ASSERT_NE(panel, nullptr);
  EXPECT_FLOAT_EQ(engine::RectTransform::Of(panel->transform())->sizeDelta().x, 1080);
  // Two frames past the three seconds, so the removal has surely run.
  world().advance(3.2);
  EXPECT_EQ(engine::GameObject::Find("Canvas/NimbMsg"), nullptr);
  NimbUtils::showMsg("again");
  // Takes the panel away with its canvas while the three-second timer is still running.
  engine::Object::DestroyImmediate(canvas);
  world().advance(3.2);  // the timer finds nothing to remove
  SUCCEED();
}

TEST_F(Views, ViewButtonsCloseOrCountAClickByTheirName) {
  MakeWorld(Variant::Debug);
  MakeCanvas();
  StartLayer();
  nimb::NativeIconAd* icon = NimbUtils::instance->createNativeIcon(NimbAdParame(nullptr, 0, 1050, -1, -1));
  ASSERT_NE(icon, nullptr);
  engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  world().step();
  // The listener is told nothing about the button; it reads the selected object from the event
  // system and goes by its name.
  engine::EventSystem::SetSelectedGameObject(icon->transform()->Find("BtnDownLoad")->gameObject());
  icon->OnBtnClickListener();
  EXPECT_TRUE(Logged("点击了原生悬浮ICON广告"));
  engine::EventSystem::SetSelectedGameObject(icon->transform()->Find("BtnClose")->gameObject());
  icon->OnBtnClickListener();
  world().step();
  EXPECT_FALSE(NimbUtils::instance->_nativeIconAd);
}

TEST_F(Views, DropInsAskForAdsWhenEnabled) {
  MakeWorld(Variant::Android);
  androidConfig["show_log_to_console"] = true;
  // The configuration changed after MakeWorld had installed the hosts, so they are installed
  // again, and before the layer starts and reads it.
  InstallHosts();
  StartLayer();
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  // Switched off first, so that pos is set before the components are enabled and ask for their
  // ads.
  holder->SetActive(false);
  holder->AddComponent<nimb::bannerad>()->pos = 4;
  holder->AddComponent<nimb::insterad>()->pos = 6;
  for (int i = 0; i < 2; ++i) {
    holder->SetActive(true);
    holder->SetActive(false);
  }
  EXPECT_EQ(Calls("showBanner").size(), 2u);
  // The second call's first argument is the request as JSON text, so it is parsed before its
  // location is read.
  EXPECT_EQ(json::parse(Calls("showBanner")[1][0].get<std::string>())["location"], 4);
  EXPECT_EQ(Calls("hideBanner").size(), 2u);
  EXPECT_EQ(Calls("showInterstitial").size(), 2u);
}

}  // namespace
