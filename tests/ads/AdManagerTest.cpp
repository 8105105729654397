// The ad manager's gates, the placement table and the routing of video results.
#include "AdsFixture.h"

#include "ads/AdsPort.h"
#include "ads/NimbAdConfig.h"
#include "ads/NimbAdsBackend.h"
#include "ads/NimbTimer.h"

using maw::test::Variant;
using nlohmann::json;
using nimb::NimbUtils;

namespace {

// Runs the ad manager against the simulated Android host and reads the outcome from two records:
// the host calls that got through and the lines the layer logged. A test hands Start a few
// configuration keys, moves the clock, asks for ads and compares. Start has to come before ads(),
// because it builds the manager that ads() dereferences; in a loop it builds a new world and drops
// the earlier calls. Video results travel the other way, from the scripted host to the stored
// callback.
class Manager : public maw::test::AdsTest {
 protected:
  // The Android variant: every request that passes the gates reaches the host as a call.
  void Start(const json& config) {
    StartAndroid(config);
    ASSERT_TRUE(NimbUtils::commonIsInit);
  }
  nimb::NimbAdManager& ads() { return *NimbUtils::adManager; }
};

TEST_F(Manager, TheStartDelayCountsWholeSecondsFromLaunch) {
  Start({{"first_show_ad_time", 30}});
  // The interval is cut to whole seconds: 29.9 gives 29, below 30, so the request stops. The next
  // 0.1 brings it to exactly 30, and the limit itself already passes.
  world().advance(29.9);
  ads().showBannerAd(7);
  EXPECT_TRUE(Calls("showBanner").empty());
  EXPECT_TRUE(Logged("验证当前广告显示时间：#showAdTime=30 #interval=29"));
  world().advance(0.1);
  ads().showBannerAd(7);
  EXPECT_EQ(Calls("showBanner").size(), 1u);
}

TEST_F(Manager, TheInterstitialGapRestartsFromEachShownOne) {
  Start({{"interstitial_show_interval_time", 60}});
  struct Step {
    double wait;
    size_t shownSoFar;
  } steps[] = {{0, 1}, {59, 1}, {1, 2}, {30, 2}, {30, 3}};
  // The requests fall at 0, 59, 60, 90 and 120 seconds and show at 0, 60 and 120. The refusal at
  // 59 must not restart the gap, or the one at 60 would fail too.
  for (const Step& s : steps) {
    world().advance(s.wait);
    ads().showIntersititialAd(3);
    EXPECT_EQ(Calls("showInterstitial").size(), s.shownSoFar) << "after " << s.wait;
  }
}

TEST_F(Manager, WithoutAGapEveryInterstitialPasses) {
  for (json gap : {json(0), json()}) {
    // A null gap stands for a configuration without the key, so zero and absent are both tried.
    json config = gap.is_null() ? json::object() : json{{"interstitial_show_interval_time", gap}};
    Start(config);
    for (int i = 0; i < 3; ++i) ads().showIntersititialAd(3);
    EXPECT_EQ(Calls("showInterstitial").size(), 3u);
    hostCalls.clear();
  }
}

TEST_F(Manager, ADelayedInterstitialIsStampedAtTheRequest) {
  Start({{"interstitial_delay_show_time", 2}, {"interstitial_show_interval_time", 60}});
  world().advance(10);
  ads().showIntersititialAd(3);
  EXPECT_TRUE(Logged("延迟：2秒，展示插屏广告 #location=3"));
  world().advance(1.9);
  EXPECT_TRUE(Calls("showInterstitial").empty());
  world().advance(0.2);
  EXPECT_EQ(Calls("showInterstitial").size(), 1u);
  // The clock starts at 1700000000000 ms and the request came 10 seconds in. A stamp taken at the
  // showing would be about 12000 above the start.
  EXPECT_EQ(ads()._insertLastShowTime, 1700000000000 + 10000);
}

TEST_F(Manager, APlacementThatRefusesInterstitialsStillStartsAGap) {
  Start({{"interstitial_show_interval_time", 60},
         {"ad_location_configs", json::array({{{"location", 5}, {"show_banner_ad", true}, {"show_intersitial_ad", false}}})}});
  ads().showIntersititialAd(5);
  EXPECT_TRUE(Logged("当前位置不显示插屏！"));
  // Placement 3 has no entry and so allows interstitials; what stops it is the 60-second gap that
  // the refused request at 5 began.
  ads().showIntersititialAd(3);
  EXPECT_TRUE(Calls("showInterstitial").empty());
}

TEST_F(Manager, TheTableSkipsMalformedAndRepeatedEntriesTheFirstWinning) {
  Start({{"ad_location_configs",
          json::array({{{"location", 4}, {"show_banner_ad", false}, {"show_intersitial_ad", true}},
                       {{"location", 4}, {"show_banner_ad", true}, {"show_intersitial_ad", true}},
                       {{"location", "x"}, {"show_banner_ad", true}, {"show_intersitial_ad", true}},
                       {{"show_banner_ad", true}}})}});
  auto* agent = dynamic_cast<nimb::AdAgentBase*>(ads().adAgent.get());
  ASSERT_NE(agent, nullptr);
  EXPECT_EQ(agent->adConfigs.size(), 1u);
  EXPECT_FALSE(agent->configFor(4).show_banner_ad);
  EXPECT_EQ(agent->configFor(9).ToString(), "#location=-1 #show_banner_ad=True #show_intersitial_ad=True");
  EXPECT_EQ(CountLogged("erro 广告位配置重复，已跳过：{\"location\":4,\"show_banner_ad\":true,\"show_intersitial_ad\":true}"), 1);
}

TEST_F(Manager, TheTimedInterstitialGoesThroughEveryGateAt99999) {
  Start({{"interval_time_show_cp", 5}});
  // Ticks fall at 5 and 10 seconds; the extra half second keeps the second one clear of frame
  // rounding and well short of 15.
  world().advance(10.5);
  EXPECT_EQ(CountLogged("定时调用插屏广告！"), 2);
  EXPECT_EQ(CountLogged("展示插屏广告 #location=99999"), 2);
  EXPECT_EQ(Calls("showInterstitial").size(), 2u);
}

TEST_F(Manager, TheIconNeedsItsSwitch) {
  Start({});
  ads().showNativeIconAd(nimb::NimbAdParame(nullptr, 0, 1050, -1, -1));
  EXPECT_TRUE(Logged("服务器未开启原生悬浮ICON"));
  EXPECT_TRUE(Calls("showNativeIcon").empty());
}

TEST_F(Manager, TextFormsOfTheParameterAndTheTableEntry) {
  MakeWorld(Variant::Debug);
  engine::GameObject* canvas = MakeCanvas();
  nimb::NimbAdParame p(canvas->transform(), 0, 300, -1, -1, 0.8f);
  EXPECT_EQ(p.ToString(), "adParame: #location=0  #parent=Canvas #left=0 #top=300 #right=-1 #bottom=-1 #scale=0.8");
  json j = nimb::NimbAdParame(7, true).ToJson();
  EXPECT_EQ(j["location"], 7);
  EXPECT_EQ(j["isTimeRefresh"], true);
  EXPECT_TRUE(j["parent"].is_null());
  EXPECT_EQ(j["winSizeWidth"], 1080);
  EXPECT_EQ(j["left"], -1.0);
  nimb::NimbAdConfig c;
  c.location = 3;
  c.show_intersitial_ad = false;
  EXPECT_EQ(c.ToString(), "#location=3 #show_banner_ad=True #show_intersitial_ad=False");
}

TEST_F(Manager, AndroidVideoResultsAnswerTheStoredCallbackOnce) {
  struct Case {
    std::string result;
    std::string outcome;
  } cases[] = {
      {R"({"code":1,"msg":"ok"})", "success"},
      {R"({"code":0,"msg":"广告未就绪"})", "fail 广告未就绪"},
      {"not json", "fail 激励视频加载失败！"},
      {R"({"msg":"no code"})", "fail 激励视频加载失败！"},
      {R"({"code":1.5})", "fail 激励视频加载失败！"},
  };
  // An integer code of 1 is a success and code 0 passes its own msg on, while unreadable text, a
  // missing code and 1.5 end in the standard failure message.
  for (const Case& c : cases) {
    // Start hands the script to the simulated host while it builds the world, so it must be set
    // before.
    script.android.videos = {{c.result, 0.5}};
    Start({});
    std::vector<std::string> heard;
    ads().showReardVideoAd(nimb::RewardVideoCallBack([&] { heard.push_back("success"); },
                                                     [&](const std::string& m) { heard.push_back("fail " + m); }));
    world().advance(1);
    NimbUtils::instance->rewardVideoAdCallBack(R"({"code":1,"msg":"again"})");  // nobody is waiting any more
    EXPECT_EQ(heard, std::vector<std::string>{c.outcome}) << c.result;
    EXPECT_EQ(Calls("showVideo").size(), 1u);
  }
}

TEST_F(Manager, AVideoAskedForInsideAnAnswerHearsItsOwnAnswer) {
  script.android.videos = {{R"({"code":1,"msg":""})", 0.5}};
  Start({});
  int successes = 0;
  // The stored callback has to leave its slot before it is called. Cleared afterwards, it would
  // take the new request's callback with it and the count would stay at 1.
  std::function<void()> again = [&] {
    if (++successes == 1) ads().showReardVideoAd(nimb::RewardVideoCallBack([&] { again(); }, nullptr));
  };
  ads().showReardVideoAd(nimb::RewardVideoCallBack([&] { again(); }, nullptr));
  world().advance(2);
  EXPECT_EQ(successes, 2);
}

TEST_F(Manager, ThePortReachesTheLayer) {
  Start({});
  nimb::Ads::Install(std::make_shared<nimb::NimbAdsBackend>());
  nimb::Ads::showBannerAd(2);
  nimb::Ads::showCustomAd(nimb::NimbAdParame(1, false));
  EXPECT_EQ(Calls("showBanner").size(), 1u);
  EXPECT_TRUE(Logged("显示原生模版广告"));
  EXPECT_TRUE(nimb::Ads::isAndroid());
  // The installed backend is static and the fixture's cleanup does not reset it, so it is taken
  // out here for later tests.
  nimb::Ads::Install(nullptr);
}

}  // namespace
