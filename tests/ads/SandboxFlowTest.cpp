// The sandbox scene through the maw command, per platform variant, with scripted hosts and the local server.
#include <algorithm>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GssProcess.h"
#include "support/MawRun.h"
#include "support/TestWorld.h"

using nlohmann::json;

namespace {

using maw::test::MawRun;

class Sandbox : public ::testing::Test {
 protected:
  // maw --headless --scene NimbSandbox with a key script ("0.5 key b" lines) and a host file.
  MawRun Maw(const std::string& args, const std::string& keys, const json& host = json::object()) {
    // The data folder lies in the fixture's temporary folder, so two calls in one test share their
    // saved data, while separate tests start empty.
    return maw::test::RunMaw(dir_, "--scene NimbSandbox --data-dir " + dir_.File("data") + " " + args, keys, host);
  }
  // Joins host and method as "android.showVideo" and keeps the order of the calls, so one
  // comparison checks both the calls and their sequence.
  static std::vector<std::string> Methods(const MawRun& r) {
    std::vector<std::string> out;
    for (const json& c : r.hostCalls) out.push_back(c["host"].get<std::string>() + "." + c["method"].get<std::string>());
    return out;
  }
  // Names of the objects right under the sandbox's Canvas.
  static std::vector<std::string> CanvasChildren(const MawRun& r) {
    std::vector<std::string> out;
    for (const json& scene : r.tree["scenes"])
      for (const json& o : scene["objects"])
        if (o["name"] == "Canvas")
          for (const json& c : o["children"]) out.push_back(c["name"]);
    return out;
  }
  // Gives the first component of that type on a scene's top-level object of that name; children
  // are not searched. Without a match it returns a null json, whose fields read as null, so the
  // caller's expectation fails instead of throwing.
  static json Component(const MawRun& r, const std::string& object, const std::string& type) {
    for (const json& scene : r.tree["scenes"])
      for (const json& o : scene["objects"])
        if (o["name"] == object)
          for (const json& c : o["components"])
            if (c["type"] == type) return c;
    return nullptr;
  }
  static int Count(const std::string& text, const std::string& part) {
    int n = 0;
    // The search goes on one character after each match, so overlapping matches would count too.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }

  maw::test::TempDir dir_;
};

TEST_F(Sandbox, DebugShowsEveryViewAndGrantsVideosAtOnce) {
  // The keys come a tenth of a second apart, which fixes the order of the traced events checked at
  // the end.
  MawRun r = Maw("--seconds 2", "0.2 key b\n0.3 key n\n0.4 key g\n0.5 key r\n0.6 key v\n0.7 key 5\n0.8 key i\n");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "NimbSandbox: onSuccess\n");
  std::vector<std::string> children = CanvasChildren(r);
  for (const char* v : {"NativeBannerAd(Clone)", "NativeIconAd(Clone)", "MoreGamesWidget(Clone)", "PrivacyWidget(Clone)",
                        "NativeIntersitialAd(Clone)", "NimbMsg"})
    EXPECT_NE(std::find(children.begin(), children.end(), v), children.end()) << v;
  EXPECT_EQ(Component(r, "NimbUtils", "NimbUtils")["commonIsInit"], true);
  EXPECT_EQ(Component(r, "NimbUtils", "NimbUtils")["variant"], "debug");
  json timers = Component(r, "TimerNode", "NimbTimer")["timers"];
  ASSERT_FALSE(timers.empty());
  // The first tag is 1001, and a count of -1 keeps the timer repeating with no limit.
  EXPECT_EQ(timers[0], json({{"tag", 1001}, {"life", 15.0}, {"count", -1}}));  // the icon's refresh
  EXPECT_NE(r.err.find("[NimbCommon]:展示插屏广告 #location=5"), std::string::npos);
  // The debug variant answers by itself, so no host is called even though a video was granted.
  EXPECT_TRUE(r.hostCalls.empty());
  std::vector<std::string> traced;
  for (const json& e : r.events)
    if (e["bus"] == "ads") traced.push_back(e["event"]);
  // The video's result stands directly after its request, ahead of the events from the later keys,
  // which is the "at once" of the test's name.
  EXPECT_EQ(traced, (std::vector<std::string>{"showBannerAd", "showNativeIconAd", "showMoreGamesWidget", "showPrivacyWidget",
                                              "showReardVideoAd", "rewardVideoResult", "showMsg", "showIntersititialAd"}));
}

TEST_F(Sandbox, AndroidForwardsToTheBridgeAndHearsItsVideoResults) {
  // Two scripted videos answer the two v keys in turn. The first reports code 0 with its own
  // message; the second sends text that is not JSON. Each answers after 0.5 s, so the one asked
  // for at 0.3 s is finished before the next at 1.2 s.
  json host = {{"android", {{"videos", json::array({{{"code", 0}, {"msg", "无广告"}, {"after", 0.5}},
                                                     {{"raw", "garbage"}, {"after", 0.5}}})}}}};
  MawRun r = Maw("--platform android --seconds 3", "0.2 key b\n0.3 key v\n1.2 key v\n2.0 key z\n2.1 key q\n", host);
  ASSERT_EQ(r.code, 0) << r.err;
  // A readable failure passes on the host's message, while the unreadable answer falls back to the
  // layer's general text.
  EXPECT_EQ(r.out, "NimbSandbox: onFail 无广告\nNimbSandbox: onFail 激励视频加载失败！\n");
  std::vector<std::string> m = Methods(r);
  EXPECT_EQ(m, (std::vector<std::string>{"android.findClass", "android.findClass", "android.findClass", "android.getLocalConfig",
                                         "android.showBanner", "android.showVideo", "android.showVideo", "android.vibrateShort",
                                         "android.gameExit"}));
  const json& banner = r.hostCalls[4];
  // The bridge takes its argument as JSON text inside the recorded call, so it has to be parsed a
  // second time. Index 4 is showBanner in the list above.
  EXPECT_EQ(json::parse(banner["args"][0].get<std::string>())["location"], 1);
  EXPECT_GT(banner["frame"].get<int>(), 0);
  // The key is pressed at 0.2 s; the tolerance is a little more than one frame of 1/60 s.
  EXPECT_NEAR(banner["time"].get<double>(), 0.2, 0.02);
  EXPECT_EQ(Component(r, "NimbUtils", "NimbUtils")["variant"], "android");
}

TEST_F(Sandbox, MiniGameTalksToTheServerAndKeepsTheUid) {
  maw::test::GssProcess gss({"--first-uid", "41"});
  json host = {{"wechat", {{"videos", json::array({{{"result", "closed"}, {"after", 0.5}}})}}}};
  // The first key waits until 2.6 s so that login and configuration, which use real HTTP, are done
  // and the reports carry the new uid.
  MawRun r = Maw("--platform wechat --gss " + gss.url() + " --seconds 4", "2.6 key 3\n2.7 key w\n2.8 key e\n2.9 key v\n", host);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "NimbSandbox: onFail 播放完整激励视频才能获取到奖励！\n");
  std::vector<std::string> q = gss.Queries();
  // This must be an ASSERT, because the lines below index four entries and sort from the third on.
  ASSERT_EQ(q.size(), 4u) << r.err;
  EXPECT_EQ(q[0].rfind("m=login&device_data=", 0), 0u);
  // The uid of 41 shows that the login's answer was stored before the configuration was asked for.
  EXPECT_EQ(q[1], "m=gconfig&zoz=true&app_id=wxmaw2026demo&channel=wechat&device_uid=0&uid=41&game_version=1.0.4");
  std::sort(q.begin() + 2, q.end());  // sent a frame apart, they may land in either order
  EXPECT_EQ(q[2].rfind("m=revent&event=sandbox+event%2F1&", 0), 0u);
  // After sorting, "m=revent" comes before "m=rlevel", so this index is fixed whichever request
  // landed first.
  EXPECT_EQ(q[3].rfind("m=rlevel&level_id=3&status=complete&", 0), 0u);
  EXPECT_EQ(r.tree["ads"]["st_key_uid"], 41);
  EXPECT_EQ(Count(r.err, "[NimbCommon]:组件初始化成功！"), 1);
  std::vector<std::string> m = Methods(r);
  // Only the first three calls are compared, since the start-up order matters here and the later
  // calls belong to the keys.
  EXPECT_EQ(std::vector<std::string>(m.begin(), m.begin() + 3),
            (std::vector<std::string>{"wechat.startSdk", "wechat.getSystemInfoSync", "wechat.login"}));
  // The next run (same data folder) goes straight to the configuration with the kept uid.
  MawRun again = Maw("--platform wechat --gss " + gss.url() + " --seconds 2", "");
  ASSERT_EQ(again.code, 0) << again.err;
  q = gss.Queries();
  // The server keeps its record across both runs, so one more entry than before means that the
  // second run sent a single request and no login.
  ASSERT_EQ(q.size(), 5u);
  EXPECT_EQ(q[4], "m=gconfig&zoz=true&app_id=wxmaw2026demo&channel=wechat&device_uid=0&uid=41&game_version=1.0.4");
}

TEST_F(Sandbox, ASlowServerTimesOutIntoTheLocalSectionAndTheRunEndsOnTime) {
  // The server answers after 20 s; the requests give up after half a second.
  maw::test::GssProcess gss({"--delay-ms", "20000"});
  json host = {{"wechat", {{"requestTimeout", {{"connect", 0.5}, {"total", 0.5}}}}}};
  // The key comes at 3.5 s, well after login and configuration have each used up their half second
  // and the local section has taken over.
  MawRun r = Maw("--platform wechat --gss " + gss.url() + " --seconds 5", "3.5 key v\n", host);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(Count(r.err, "[NimbCommon]:获取配置失败,使用本地配置！result:"), 1);
  EXPECT_EQ(Count(r.err, "[NimbCommon]:组件初始化成功！"), 1);
  EXPECT_EQ(r.out, "NimbSandbox: onSuccess\n");  // the host's default video: watched to its end after 1 s
  // Five seconds at 60 frames each give 300, so the run ended by its own clock and did not wait
  // for the 20 s answer.
  EXPECT_EQ(r.tree["frame"], 300);
  // No login answer arrived, so no uid was kept and the next run would have to log in again.
  EXPECT_EQ(r.tree["ads"]["st_key_uid"], 0);
}

TEST_F(Sandbox, ABadHostFileStopsTheRunWithAMessage) {
  // The sdk field takes just the two words named in the message, and any other value ends the run
  // with code 2.
  MawRun r = Maw("--frames 2", "", json{{"wechat", {{"sdk", "later"}}}});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("--host: wechat.sdk: expected \"ok\" or \"fail\""), std::string::npos) << r.err;
}

}  // namespace
