// The three agents: banner and icon refresh, refused placements, the mini-game video life cycle, debug videos.
#include "AdsFixture.h"

using maw::test::Variant;
using nlohmann::json;
using nimb::NimbUtils;

namespace {

class Agents : public maw::test::AdsTest {
 protected:
  // Hides the fixture's two-argument version, so that each test passes its configuration alone.
  void StartAndroid(const json& config) { AdsTest::StartAndroid(config, 0.25); }
  // "showBanner" calls as their isTimeRefresh flags.
  std::vector<bool> BannerRefreshFlags() {
    // The first argument of each call is itself JSON text, so it is parsed again to reach the
    // flag.
    std::vector<bool> out;
    for (const json& args : Calls("showBanner")) out.push_back(json::parse(args[0].get<std::string>())["isTimeRefresh"]);
    return out;
  }
  // Looks the pointer up at each call, so a test that starts the layer more than once gets the
  // current manager.
  nimb::NimbAdManager& ads() { return *NimbUtils::adManager; }
};

// With a 30 s period the banner is shown at 0 and refreshed at 30 and 60. The request at 80 is the
// fourth call and restarts the period, which puts the next refresh at 110 instead of 90.
TEST_F(Agents, TheBannerRefreshesOnItsPeriodRestartsOnANewRequestAndStopsOnHide) {
  StartAndroid({{"banner_refresh_time", 30}});
  ads().showBannerAd(7);
  EXPECT_EQ(json::parse(Calls("showBanner")[0][0].get<std::string>())["location"], 7);
  world().advance(60);
  EXPECT_EQ(BannerRefreshFlags(), (std::vector<bool>{false, true, true}));
  world().advance(20);
  ads().showBannerAd(7);  // at 80 s: the period starts again
  world().advance(20);
  EXPECT_EQ(BannerRefreshFlags().size(), 4u);  // nothing at 90 s
  world().advance(10);
  EXPECT_EQ(BannerRefreshFlags().size(), 5u);  // 110 s
  ads().hideBannerAd();
  // Two full periods pass, so a refresh still running after the hide would raise the count.
  world().advance(60);
  EXPECT_EQ(BannerRefreshFlags().size(), 5u);
  EXPECT_EQ(Calls("hideBanner")[0], json::array({""}));
}

TEST_F(Agents, WithoutARefreshPeriodTheBannerShowsOnce) {
  // The null stands for a configuration without the key, so zero and missing are both covered.
  for (json t : {json(0), json()}) {
    StartAndroid(t.is_null() ? json::object() : json{{"banner_refresh_time", t}});
    ads().showBannerAd(1);
    world().advance(100);
    EXPECT_EQ(Calls("showBanner").size(), 1u);
  }
}

TEST_F(Agents, APlacementWithoutBannersHidesTheCurrentOne) {
  // The other ad flag stays true, which shows that show_banner_ad alone decides here.
  StartAndroid({{"ad_location_configs", json::array({{{"location", 3}, {"show_banner_ad", false}, {"show_intersitial_ad", true}}})}});
  ads().showBannerAd(3);
  EXPECT_TRUE(Calls("showBanner").empty());
  EXPECT_EQ(Calls("hideBanner").size(), 1u);
  EXPECT_TRUE(Logged("当前位置不显示Banner！"));
}

// A setting of 4 gives shows at 0, 4, 8, 12 and 16 s, five in all. Settings of 3 and 1 give two,
// so the period then in use must be longer than 8 s.
TEST_F(Agents, TheIconRefreshIsClampedToMoreThanThreeSeconds) {
  struct Case {
    int configured;
    size_t showsIn16s;
  } cases[] = {{3, 2}, {4, 5}, {1, 2}};
  for (const Case& c : cases) {
    StartAndroid({{"native_icon_refresh_time", c.configured}});
    ads().showNativeIconAd(nimb::NimbAdParame(nullptr, 0, 1050, -1, -1));
    world().advance(16);
    EXPECT_EQ(Calls("showNativeIcon").size(), c.showsIn16s) << c.configured;
    json sent = json::parse(Calls("showNativeIcon")[0][0].get<std::string>());
    EXPECT_EQ(sent["top"], 1050.0);
    EXPECT_TRUE(sent["parent"].is_null());
  }
  ads().hideNativeIcon();
  world().advance(30);
  // The last case left two shows on record; no third one in 30 s means that hiding ended the
  // refresh.
  EXPECT_EQ(Calls("showNativeIcon").size(), 2u);
  EXPECT_EQ(Calls("hideNativeIcon").size(), 1u);
}

// Each scripted result must reach exactly one callback, with its own message, between 1 s and 3 s
// after the request.
TEST_F(Agents, MiniGameVideoOutcomes) {
  struct Case {
    std::string result;
    std::vector<std::string> heard;
  } cases[] = {
      {"ended", {"success"}},
      {"closed", {"fail 播放完整激励视频才能获取到奖励！"}},
      {"error", {"fail 激励视频加载异常！"}},
      {"showFail", {"fail 激励视频加载失败！"}},
  };
  for (const Case& c : cases) {
    script.wechat.videos = {{c.result, 2}};
    // The load calls are counted for each case at the end, so calls from the case before must not
    // remain.
    hostCalls.clear();
    MakeWorld(Variant::Wechat, 0.25);
    NoServer();
    StartLayer();
    world().advance(3);  // the SDK, the login and a failed server: the local section
    // Ends the test at once if start-up has not finished, as the video checks would mean nothing.
    ASSERT_TRUE(NimbUtils::commonIsInit);
    std::vector<std::string> heard;
    ads().showReardVideoAd(nimb::RewardVideoCallBack([&] { heard.push_back("success"); },
                                                     [&](const std::string& m) { heard.push_back("fail " + m); }));
    world().advance(1);
    EXPECT_TRUE(heard.empty()) << c.result;
    world().advance(2);
    // Comparing the whole list also catches a callback that fires twice.
    EXPECT_EQ(heard, c.heard) << c.result;
    // Only a failed show leads to a load call; the other results must cause none.
    EXPECT_EQ(Calls("videoAd.load").size(), c.result == "showFail" ? 1u : 0u);
  }
}

TEST_F(Agents, AMiniGameHostWithoutVideoAdsFailsEveryVideo) {
  script.wechat.videoAd = false;
  MakeWorld(Variant::Wechat, 0.25);
  NoServer();
  StartLayer();
  world().advance(3);
  std::string heard;
  ads().showReardVideoAd(nimb::RewardVideoCallBack([] {}, [&](const std::string& m) { heard = m; }));
  // No time is advanced after the request, so the failure has to arrive within the call itself.
  EXPECT_EQ(heard, "激励视频加载失败！");
}

TEST_F(Agents, DebugVideosSucceedAtOnceAndBannersUseTheDebugSpelling) {
  MakeWorld(Variant::Debug);
  MakeCanvas();
  StartLayer();
  bool ok = false;
  ads().showReardVideoAd(nimb::RewardVideoCallBack([&] { ok = true; }, nullptr));
  // Checked without a step in between: success must come before showReardVideoAd returns.
  EXPECT_TRUE(ok);
  ads().showBannerAd(1);
  EXPECT_TRUE(Logged("服务器Banner 配置：#refreshBannerTime:-1"));
  EXPECT_TRUE(NimbUtils::instance->_nativeBannerAd);
  ads().hideBannerAd();
  // One step is allowed before the check, so a removal put off until the end of the frame still
  // counts.
  world().step();
  EXPECT_FALSE(NimbUtils::instance->_nativeBannerAd);
}

}  // namespace
