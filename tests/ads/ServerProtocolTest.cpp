// The mini-game variant against the local server: login, configuration, reports, and every failure path.
#include "AdsFixture.h"
#include "GssProcess.h"

#include <algorithm>

#include "ads/NimbGameAnalytics.h"
#include "platform/WebRequest.h"

using maw::test::GssProcess;
using maw::test::Variant;
using nimb::NimbUtils;

namespace {

// Runs the WeChat variant against a real maw-gss process, steps frames until the layer reports
// itself initialised, then reads back from the server's database what was asked. Requests are
// compared as whole query strings, so parameter order and encoding are part of what is fixed.
// kSuffix is the part they share; it stops at "uid=" so that each test can append the uid it
// expects. The failure cases check that the layer still initialises, from its local configuration.
const std::string kSuffix = "&zoz=true&app_id=wxmaw2026demo&channel=wechat&device_uid=0&uid=";

class Server : public maw::test::AdsTest {
 protected:
  // The address has to be set before StartLayer, which sets off the first requests. The loop gives
  // up after 200 frames, so a server that never answers cannot hang the test; callers check
  // commonIsInit themselves.
  void Start(const std::string& base) {
    MakeWorld(Variant::Wechat);
    nimb::NimbToolWechat::serverBase = base;
    StartLayer();
    for (int i = 0; i < 200 && !NimbUtils::commonIsInit; ++i) world().step();
  }
  // Whatever the server was asked during a few more frames.
  void Settle() { world().advance(0.5); }
};

TEST_F(Server, AFirstRunLogsInKeepsTheUidAndThenLoadsTheConfiguration) {
  GssProcess gss({"--first-uid", "1234"});
  Start(gss.url());
  ASSERT_TRUE(NimbUtils::commonIsInit);
  std::vector<std::string> q = gss.Queries();
  ASSERT_EQ(q.size(), 2u);
  // Built from the same host data the tool sends, so the expected query follows the scripted
  // device instead of a fixed copy.
  std::string device = platform::FormEncode(platform::Hosts::wechat().GetSystemInfoSync().dump());
  // No uid is known at login, so the suffix carries 0; the configuration request after it already
  // carries the 1234 that the login returned.
  EXPECT_EQ(q[0], "m=login&device_data=" + device + "&code=c0a1b2c3d4" + kSuffix + "0&game_version=1.0.4");
  EXPECT_EQ(q[1], "m=gconfig" + kSuffix + "1234&game_version=1.0.4");
  EXPECT_EQ(platform::PlayerPrefs::GetInt("st_key_uid", 0), 1234);
  EXPECT_EQ(NimbUtils::getConfigStrValue("video_pos_id", ""), "adunit-gss-video");  // the server's configuration
  EXPECT_EQ(CountLogged("组件初始化成功！"), 1);
  // The one-time code never reaches the log.
  EXPECT_TRUE(Logged("微信登录成功：c0***"));
  for (const auto& l : world().logs().lines()) EXPECT_EQ(l.text.find("c0a1b2c3d4"), std::string::npos) << l.text;
}

// A huge answer is used whole but logged cut: a few hundred bytes and its length, not the answer twice over.
TEST_F(Server, AHugeConfigurationIsUsedWholeAndLoggedCut) {
  maw::test::TempDir dir;
  std::string big(2'000'000, 'x');
  nlohmann::json config = {{"video_pos_id", "adunit-huge"}, {"padding", big}};
  dir.Write("config.json", config.dump());
  GssProcess gss({"--config", dir.File("config.json"), "--first-uid", "9"});
  Start(gss.url());
  ASSERT_TRUE(NimbUtils::commonIsInit);
  EXPECT_EQ(NimbUtils::getConfigStrValue("video_pos_id", ""), "adunit-huge");
  EXPECT_EQ(NimbUtils::getConfigStrValue("padding", "").size(), big.size());
  size_t logged = 0;
  int cut = 0;
  for (const auto& l : world().logs().lines()) {
    logged += l.text.size();
    EXPECT_LT(l.text.size(), 4096u) << l.text.substr(0, 200);
    // The number is the full size before the cut: 2,000,000 bytes of padding plus 43 for the keys,
    // the other value and the punctuation, so 2000043.
    if (l.text.find("... (" + std::to_string(config.dump().size()) + " bytes)") != std::string::npos) ++cut;
  }
  EXPECT_EQ(cut, 2) << "the request's line and the tool's line, each cut";
  EXPECT_LT(logged, 100'000u);
  // Short answers stay whole, and a cut never splits a character.
  EXPECT_EQ(NimbUtils::shownAnswer("{\"uid\":5}"), "{\"uid\":5}");
  // Each character takes three bytes, so 200 of them make 600, and the 300 bytes kept are exactly
  // 100 whole characters.
  std::string han;
  for (int i = 0; i < 200; ++i) han += "\xe6\xb4\x9e";
  std::string shown = NimbUtils::shownAnswer(han);
  EXPECT_EQ(shown, han.substr(0, 300) + "... (600 bytes)");
}

TEST_F(Server, ALaterRunGoesStraightToTheConfigurationWithTheKeptUid) {
  GssProcess gss;
  MakeWorld(Variant::Wechat);
  // The uid has to be stored between MakeWorld and StartLayer, which is why this test repeats the
  // steps of Start() instead of calling it.
  platform::PlayerPrefs::SetInt("st_key_uid", 77);
  nimb::NimbToolWechat::serverBase = gss.url();
  StartLayer();
  for (int i = 0; i < 200 && !NimbUtils::commonIsInit; ++i) world().step();
  EXPECT_EQ(gss.Queries(), std::vector<std::string>{"m=gconfig" + kSuffix + "77&game_version=1.0.4"});
  EXPECT_TRUE(Calls("login").empty());
}

TEST_F(Server, LevelReportsAndEventsCarryTheirValuesFormEncoded) {
  GssProcess gss({"--first-uid", "5"});
  Start(gss.url());
  nimb::NimbGameAnalytics::GameWin(3);
  NimbUtils::nimbTool->sendEvent("sandbox event/1");
  Settle();
  std::vector<std::string> q = gss.Queries();
  // Must stop the test when it fails: the sort and the indexes below need all four entries.
  ASSERT_EQ(q.size(), 4u);
  // The first two entries, login and configuration, keep their places; after sorting, "m=revent"
  // comes before "m=rlevel".
  std::sort(q.begin() + 2, q.end());  // the two requests are in flight together and may land in either order
  EXPECT_EQ(q[2], "m=revent&event=sandbox+event%2F1" + kSuffix + "5&game_version=1.0.4");
  EXPECT_EQ(q[3], "m=rlevel&level_id=3&status=complete" + kSuffix + "5&game_version=1.0.4");
  // The tables hold the decoded values, so the "+" and "%2F" of the query are a space and a slash
  // again.
  EXPECT_EQ(gss.Rows("SELECT uid, level_id, status FROM levels"), (std::vector<std::vector<std::string>>{{"5", "3", "complete"}}));
  EXPECT_EQ(gss.Rows("SELECT event FROM events"), std::vector<std::vector<std::string>>{{"sandbox event/1"}});
  EXPECT_TRUE(Logged("关卡上报：#levelStatus=complete #level=3，成功！"));
}

TEST_F(Server, EveryServerFailureEndsInTheLocalSectionAndOneInitialisation) {
  struct Case {
    std::vector<std::string> gssArgs;  // none: no server at all
    bool up;
  } cases[] = {{{}, false}, {{"--status", "500"}, true}, {{"--bad-json"}, true}, {{"--delay-ms", "3000"}, true}};
  for (const Case& c : cases) {
    // Owned by the loop body, so each server is stopped before the next case starts.
    std::unique_ptr<GssProcess> gss = c.up ? std::make_unique<GssProcess>(c.gssArgs) : nullptr;
    MakeWorld(Variant::Wechat);
    platform::Web::SetTimeouts({0.5, 0.5});  // the slow server's answer comes after the limit
    // Nothing is expected to listen on loopback port 1, so the connection is refused.
    nimb::NimbToolWechat::serverBase = gss ? gss->url() : "http://127.0.0.1:1/";
    StartLayer();
    for (int i = 0; i < 200 && !NimbUtils::commonIsInit; ++i) world().step();
    // Goes on past the first initialisation so that a second one would be counted below.
    world().advance(1);
    std::string label = c.up ? c.gssArgs[0] : "down";
    EXPECT_TRUE(NimbUtils::commonIsInit) << label;
    EXPECT_EQ(CountLogged("组件初始化成功！"), 1) << label;
    EXPECT_EQ(NimbUtils::getConfigStrValue("app_id", ""), "wxmaw2026demo") << label;
    // A failed login stores no uid.
    EXPECT_EQ(platform::PlayerPrefs::GetInt("st_key_uid", 0), 0) << label;
    bool failedLine = false;
    for (const auto& l : LayerLines()) failedLine |= l.rfind("获取配置失败,使用本地配置！result:", 0) == 0;
    EXPECT_TRUE(failedLine) << label;
    if (gss) {
      // Two requests show that the configuration is still asked for after the login has failed.
      EXPECT_EQ(gss->Queries().size(), 2u) << label;  // faulted requests are recorded too
    }
  }
}

TEST_F(Server, ALoginFailureOfTheHostGoesOnToTheConfiguration) {
  GssProcess gss;
  // The host refuses before there is a code to send, so the server sees no login request, only the
  // configuration request with uid 0.
  script.wechat.loginOk = false;
  script.wechat.loginError = "login:fail auth deny";
  Start(gss.url());
  EXPECT_TRUE(Logged("微信登录失败：login:fail auth deny"));
  EXPECT_EQ(gss.Queries(), std::vector<std::string>{"m=gconfig" + kSuffix + "0&game_version=1.0.4"});
}

TEST_F(Server, WebAnswersArriveOnALaterFrameWithTheirErrors) {
  GssProcess gss({"--status", "503"});
  MakeWorld(Variant::Debug);
  auto ok = platform::Web::Get(gss.url() + "gss?m=x");
  // Still open straight after the call: the result is handed over by a later step.
  EXPECT_FALSE(ok->isDone());
  for (int i = 0; i < 100 && !ok->isDone(); ++i) world().step();
  ASSERT_TRUE(ok->isDone());
  // An HTTP error status fills both the code and the error text; the refused connection below is
  // only checked for some error text.
  EXPECT_EQ(ok->responseCode(), 503);
  EXPECT_EQ(ok->error(), "HTTP 503");
  auto refused = platform::Web::Get("http://127.0.0.1:1/gss");
  for (int i = 0; i < 100 && !refused->isDone(); ++i) world().step();
  EXPECT_FALSE(refused->error().empty());
  // Dropping the handle cancels the transfer.
  auto dropped = platform::Web::Get(gss.url() + "gss?m=y");
  dropped.reset();
  // Checked without stepping a frame, so the cancel has to happen as the handle goes.
  EXPECT_EQ(platform::Web::client().inFlight(), 0);
}

}  // namespace
