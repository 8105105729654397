// The entry component, the configuration getters, the log rule and the init queue.
#include "AdsFixture.h"

#include "ads/ConfigValue.h"
#include "ads/NimbToolWechat.h"
#include "ads/TextForm.h"

using maw::test::Variant;
using nlohmann::json;
using nimb::NimbUtils;

namespace {

// Follows the layer from its entry object to a finished start on the three variants, and checks
// what the getters and the log do on the way. StartLayer runs the entry's Awake: Debug is ready at
// once, Android once the host's configuration text has been read, and the mini-game only after its
// SDK and server. Until then commonIsInit is false, registered events wait in serverInitEvents and
// the log stays on. This state is static, so MakeWorld resets it before a new start.
class EntryConfig : public maw::test::AdsTest {};

TEST_F(EntryConfig, ValuesConvertByTheirTextOrFallBackToTheDefaultWithALine) {
  MakeWorld(Variant::Debug);
  StartLayer();
  // Replaces the whole configuration, so a key not listed here counts as missing.
  UseConfig({{"i", 30}, {"f", 0.7}, {"fi", 30.0}, {"half", 30.5}, {"si", "12"}, {"abc", "abc"}, {"bt", true},
             {"bs", "true"}, {"bS", "True"}, {"one", "1"}, {"s", "text"}, {"n", -1}});
  EXPECT_EQ(NimbUtils::getConfigIntValue("i", 0), 30);
  EXPECT_EQ(NimbUtils::getConfigIntValue("si", 0), 12);
  EXPECT_EQ(NimbUtils::getConfigIntValue("fi", 0), 30);       // an integral JSON number
  EXPECT_EQ(NimbUtils::getConfigIntValue("half", 7), 7);      // not whole
  EXPECT_EQ(NimbUtils::getConfigIntValue("abc", 7), 7);
  EXPECT_FLOAT_EQ(NimbUtils::getConfigFloatValue("f", 0), 0.7f);
  EXPECT_FLOAT_EQ(NimbUtils::getConfigFloatValue("abc", 2.5f), 2.5f);
  EXPECT_TRUE(NimbUtils::getConfigBooleanValue("bt", false));
  EXPECT_TRUE(NimbUtils::getConfigBooleanValue("bs", false));
  EXPECT_TRUE(NimbUtils::getConfigBooleanValue("bS", false));
  EXPECT_FALSE(NimbUtils::getConfigBooleanValue("one", false));
  EXPECT_EQ(NimbUtils::getConfigStrValue("s", ""), "text");
  // Reading as a string turns a number into its text, and the boolean below becomes the
  // capitalised \"True\".
  EXPECT_EQ(NimbUtils::getConfigStrValue("i", ""), "30");
  EXPECT_EQ(NimbUtils::getConfigStrValue("bt", ""), "True");
  EXPECT_EQ(NimbUtils::getConfigIntValue("missing", -1), -1);
  EXPECT_TRUE(Logged("配置中没有missing参数！"));
  EXPECT_TRUE(Logged("erro 配置参数abc的值无法转换：abc，使用默认值！"));
  // This getter takes no default; a missing key gives JSON null, which callers have to test for.
  EXPECT_TRUE(NimbUtils::getConfigJsonArryValue("missing").is_null());
}

TEST_F(EntryConfig, GettersWithoutALayerLogAndAnswerTheDefault) {
  MakeWorld(Variant::Debug);
  // No StartLayer has run, so there is no entry to ask, yet the log line must still come out.
  EXPECT_EQ(NimbUtils::getConfigStrValue("k", "d"), "d");
  EXPECT_TRUE(Logged("组件未初始化！"));
}

TEST_F(EntryConfig, NumbersAndBooleansInLogLinesTakeTheirShortestForm) {
  EXPECT_EQ(nimb::Num(30.0f), "30");
  // The float 0.7f is really about 0.69999999; the text is the shortest one that reads back as the
  // same float, not the digits of the widened double.
  EXPECT_EQ(nimb::Num(0.7f), "0.7");
  EXPECT_EQ(nimb::Num(-1.0f), "-1");
  EXPECT_EQ(nimb::Num(0.8), "0.8");
  EXPECT_EQ(nimb::Bool(true), "True");
  // The JSON library itself would write this value as 30.0, so the whole number needs its own
  // form.
  EXPECT_EQ(nimb::ValueText(json(30.0)), "30");
  EXPECT_EQ(nimb::ValueText(json::array({1})), "[1]");
}

TEST_F(EntryConfig, DebugStartsAtOnceAndRunsTheQueueOnce) {
  MakeWorld(Variant::Debug);
  StartLayer();
  EXPECT_TRUE(NimbUtils::commonIsInit);
  std::vector<std::string> lines = LayerLines();
  std::vector<std::string> head(lines.begin(), lines.begin() + 3);
  EXPECT_EQ(head, (std::vector<std::string>{"Nimb广告组件， 版本：1.0.4 init", "NimbAdManager init!", "当前平台为：编辑器"}));
  EXPECT_EQ(CountLogged("组件配置初始化完成，执行广告配置初始化！"), 1);
  int ran = 0;
  NimbUtils::registerServerInitEvent([&] { ++ran; });
  EXPECT_EQ(ran, 1);  // after initialisation: at once, not queued
  EXPECT_TRUE(NimbUtils::serverInitEvents.empty());
}

TEST_F(EntryConfig, ASecondEntryStaysInertAndOnlyRestartsTheLaunchClock) {
  MakeWorld(Variant::Debug);
  engine::GameObject* first = StartLayer();
  world().advance(5);
  // Saved before the second entry wakes, because that Awake overwrites it. The clocks then differ
  // by the 5 seconds just passed, or 5000 ms.
  int64_t before = NimbUtils::luanch_time;
  engine::GameObject* second = StartLayer();
  EXPECT_EQ(NimbUtils::instance.get(), first->GetComponent<NimbUtils>());
  EXPECT_NE(second->GetComponent<NimbUtils>(), NimbUtils::instance.get());
  EXPECT_EQ(NimbUtils::luanch_time - before, 5000);
  EXPECT_EQ(CountLogged("NimbAdManager init!"), 1);
}

TEST_F(EntryConfig, OnADeviceTheLogStopsOnceInitialisedUnlessConfiguredToGoOn) {
  // Set before MakeWorld, which hands the host a dump of this object; a later change would not
  // reach it.
  androidConfig["show_log_to_console"] = false;
  MakeWorld(Variant::Android);
  StartLayer();
  ASSERT_TRUE(NimbUtils::commonIsInit);
  EXPECT_TRUE(Logged("组件初始化成功！"));
  // Written before the configuration was ready; the step-9 line comes after it and is never written.
  EXPECT_FALSE(Logged("组件配置初始化完成，执行广告配置初始化！"));
  NimbUtils::showLog("after");
  EXPECT_FALSE(Logged("after"));
  // The switch is read at the time of each call, so turning it on lets the very next line through.
  NimbUtils::show_log_to_console = true;
  NimbUtils::showLog("after");
  EXPECT_TRUE(Logged("after"));
}

TEST_F(EntryConfig, BeforeTheConfigurationIsReadyGettersAnswerFromTheToolsCurrentConfiguration) {
  MakeWorld(Variant::Wechat);
  // Has to follow MakeWorld, whose cleanup puts the default server address and timeouts back.
  NoServer();
  StartLayer();  // the SDK answers after a second; the server comes later still
  EXPECT_FALSE(NimbUtils::commonIsInit);
  EXPECT_TRUE(NimbUtils::getConfigBooleanValue("isShowInterstitial_NewMain", false));  // the local wechat section
  NimbUtils::showLog("early");
  EXPECT_TRUE(Logged("early"));
  bool ran = false;
  NimbUtils::registerServerInitEvent([&] { ran = true; });
  EXPECT_FALSE(ran);
  EXPECT_EQ(NimbUtils::serverInitEvents.size(), 2u);  // the layer's own and this one
}

TEST_F(EntryConfig, AndroidConfigurationThatCannotBeReadLeavesTheLayerUninitialised) {
  script.android.configText = "not json";
  MakeWorld(Variant::Android);
  StartLayer();
  EXPECT_FALSE(NimbUtils::commonIsInit);
  bool failed = false;
  // No time is advanced before the check below, so the failure must be answered inside the request
  // itself.
  NimbUtils::adManager->showReardVideoAd(nimb::RewardVideoCallBack([] {}, [&](const std::string& m) {
    failed = m == "激励视频加载失败！";
  }));
  EXPECT_TRUE(failed);
  EXPECT_TRUE(Logged("组件未初始化成功！"));
}

TEST_F(EntryConfig, AMissingBridgeClassIsLoggedAndStartUpGoesOn) {
  script.android.bridge = false;
  MakeWorld(Variant::Android);
  StartLayer();
  EXPECT_TRUE(Logged("erro JNI类没有找到！ #msg=java.lang.ClassNotFoundException: aa.b.c.a"));
  EXPECT_FALSE(NimbUtils::commonIsInit);  // the tool needs the bridge for its configuration
}

TEST_F(EntryConfig, MiniGameStartUpWithoutAppIdOrVersionLogsAndGoesOnAndAFailedSdkStopsIt) {
  MakeWorld(Variant::Wechat);
  NoServer();
  // A tool of its own, without the entry object, so that it can be started on an empty
  // configuration.
  nimb::NimbToolWechat tool;
  tool.init(json::object());
  EXPECT_TRUE(Logged("erro 本地配置缺少app_id参数！"));
  EXPECT_TRUE(Logged("erro 本地配置缺少version参数！"));
  // Absent values stay in the address as empty parameters, and the path already has its question
  // mark, so they are joined with an ampersand.
  EXPECT_EQ(tool.buildHttpUrl("u?m=x"), "u?m=x&zoz=true&app_id=&channel=wechat&device_uid=0&uid=0&game_version=");

  // The world is built anew after this, since the first simulated host was made from the old
  // script.
  script.wechat.sdkOk = false;
  MakeWorld(Variant::Wechat);
  StartLayer();
  // Well past the one second the SDK takes to answer, so the layer has had its chance to start.
  world().advance(5);
  EXPECT_TRUE(Logged("erro 微信SDK初始化异常！ #msg=the mini-game SDK did not start (scripted failure)"));
  EXPECT_FALSE(NimbUtils::commonIsInit);
}

}  // namespace
