// The host script of maw --host, the simulated hosts and the order of their answers.
#include <gtest/gtest.h>

#include "platform/HostCalls.h"
#include "platform/HostScheduler.h"
#include "platform/HostScript.h"
#include "platform/SimAndroidBridge.h"
#include "platform/SimWechatHost.h"
#include "platform/WebRequest.h"
#include "support/TestWorld.h"

using nlohmann::json;

namespace {

// One script sets many members at once, then each bad script breaks a single rule. The expected
// messages are compared whole, so the path to the member, list index included, is part of what
// callers can rely on.
TEST(HostScript, ReadsEveryPartAndNamesTheBadMember) {
  platform::HostScript s;
  std::string error;
  ASSERT_TRUE(platform::HostScript::Parse(
      json::parse(R"({"wechat": {"sdk": "fail", "login": {"error": "deny", "after": 2}, "videoAd": false,
                      "videos": [{"result": "closed", "after": 3}], "requestTimeout": {"total": 0.5}},
                      "android": {"bridge": false, "configText": "{}", "videos": [{"code": 0, "msg": "m"}, {"raw": "x"}]}})"),
      s, error))
      << error;
  EXPECT_FALSE(s.wechat.sdkOk);
  EXPECT_FALSE(s.wechat.loginOk);
  EXPECT_EQ(s.wechat.loginError, "deny");
  EXPECT_EQ(s.wechat.videos[0].result, "closed");
  EXPECT_DOUBLE_EQ(s.wechat.requestTimeout->totalSeconds, 0.5);
  // Only total was given, so the connect limit keeps its default of 3.
  EXPECT_DOUBLE_EQ(s.wechat.requestTimeout->connectSeconds, 3);
  // An entry with code and msg becomes compact JSON text, while a raw entry is passed on as it
  // stands.
  EXPECT_EQ(s.android.videos[0].text, R"({"code":0,"msg":"m"})");
  EXPECT_EQ(s.android.videos[1].text, "x");
  struct Bad {
    const char* text;
    const char* error;
  } bads[] = {
      {R"({"wechat": {"sdk": "maybe"}})", "wechat.sdk: expected \"ok\" or \"fail\""},
      {R"({"wechat": {"videos": [{"result": "won"}]}})", "wechat.videos[0].result: expected ended, closed, error or showFail"},
      {R"({"android": {"videos": [{"code": "1"}]}})", "android.videos[0].code: expected a whole number"},
      {R"({"android": {"config": {}, "configText": "{}"}})", "android: give \"config\" or \"configText\", not both"},
      {R"({"ios": {}})", "the host file.ios: unknown member"},
      {R"({"wechat": {"login": {"after": -1, "code": "c"}}})", "wechat.login.after: expected seconds (a number, 0 or more)"},
  };
  // Each text is well-formed JSON, so the refusal comes from HostScript::Parse and not from the
  // JSON parser.
  for (const Bad& b : bads) {
    EXPECT_FALSE(platform::HostScript::Parse(json::parse(b.text), s, error));
    EXPECT_EQ(error, b.error);
  }
}

// Requests are made in one order with different delays, so the order of the answers shows that due
// time decides, not the order of asking.
TEST(SimHosts, AnswerOnLaterFramesInTheOrderTheyFallDueAndRecordEveryCall) {
  maw::test::TestWorld w(maw::test::TestWorld::Options::EighthFrames());
  std::vector<json> calls;
  platform::HostCalls::SetSink([&](const json& line) { calls.push_back(line); });
  platform::WechatScript ws;
  ws.loginAfter = 0.5;
  // Each Show takes the next entry: the first video plays and ends after 0.25 s, the second fails
  // to show.
  ws.videos = {{"ended", 0.25}, {"showFail", 0}};
  platform::SimWechatHost host(ws);
  std::vector<std::string> heard;
  host.Login([&](const std::string& code) { heard.push_back("login " + code); }, nullptr);
  host.StartSdk([&] { heard.push_back("sdk"); });
  auto ad = host.CreateRewardedVideoAd("unit");
  ad->OnClose([&](bool ended) { heard.push_back(ended ? "ended" : "closed"); });
  ad->Show([&] { heard.push_back("shown"); }, [&] { heard.push_back("failed"); });
  ad->Show([&] { heard.push_back("shown2"); }, [&] { heard.push_back("failed2"); });
  EXPECT_TRUE(heard.empty());  // never in the frame they were asked
  w.advance(1.5);
  // The two zero-delay answers come first, in the order asked. The end of the first video follows
  // at 0.25 s and the login at 0.5 s, though login was asked for first. The SDK start, for which
  // this script sets nothing, comes last.
  EXPECT_EQ(heard, (std::vector<std::string>{"shown", "failed2", "ended", "login c0a1b2c3d4", "sdk"}));
  // Login, SDK start, ad creation and two shows. Only requests are recorded, not their answers, so
  // index 2 below is the ad creation.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0]["host"], "wechat");
  EXPECT_EQ(calls[0]["method"], "login");
  EXPECT_EQ(calls[2]["args"], json({{"adUnitId", "unit"}}));
  // The call is recorded in the frame it is made, before time advances.
  EXPECT_EQ(calls[0]["frame"], 0);
  // The sink refers to the local vector, so it is detached before that vector goes away.
  platform::HostCalls::SetSink(nullptr);
}

// Follows a video request from the Java-style static call to the message that reaches the game,
// which carries an object name, a method name and the text.
TEST(SimHosts, TheBridgeSendsScriptedResultsToTheGameObjectsMethod) {
  maw::test::TestWorld w(maw::test::TestWorld::Options::EighthFrames());
  platform::AndroidScript as;
  as.videos = {{R"({"code":0,"msg":"no fill"})", 0.5}};
  auto bridge = std::make_shared<platform::SimAndroidBridge>(as, R"({"k":1})");
  std::string error;
  EXPECT_TRUE(bridge->FindClass("aa.b.c.a", error));
  EXPECT_FALSE(bridge->FindClass("other.Class", error));
  // An unknown class is reported in the wording of a Java exception.
  EXPECT_EQ(error, "java.lang.ClassNotFoundException: other.Class");
  // The configuration text handed to the constructor comes back unchanged.
  EXPECT_EQ(bridge->CallStaticString("aa.b.c.a", "getLocalConfig", json::array()), R"({"k":1})");
  std::vector<std::string> got;
  bridge->SetMessageReceiver([&](const std::string& o, const std::string& m, const std::string& t) {
    got.push_back(o + "." + m + " " + t);
  });
  bridge->CallStatic("aa.b.c.a", "showVideo", json::array());
  bridge->CallStatic("aa.b.c.a", "showVideo", json::array());  // the last entry repeats
  // One second is enough for the scripted delay of 0.5 s, so both answers have arrived.
  w.advance(1);
  EXPECT_EQ(got, (std::vector<std::string>(2, R"(NimbUtils.rewardVideoAdCallBack {"code":0,"msg":"no fill"})")));
}

// A space becomes "+", so a real plus sign must become %2B to stay distinct. Text beyond ASCII is
// encoded per UTF-8 byte, which gives three escapes for the one Chinese character.
TEST(FormEncoding, KeepsUnreservedCharactersAndEncodesTheRest) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"abc-_.~09", "abc-_.~09"}, {"sandbox event/1", "sandbox+event%2F1"}, {"a&b=c+d", "a%26b%3Dc%2Bd"},
               {"黑", "%E9%BB%91"}, {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(platform::FormEncode(c.in), c.out);
}

}  // namespace
