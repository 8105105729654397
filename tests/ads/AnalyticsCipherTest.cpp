// The end-of-level rule of the analytics, and the cipher utility.
#include <fstream>

#include <nlohmann/json.hpp>

#include "AdsFixture.h"

#include "ads/NimbAESUtils.h"
#include "ads/NimbGameAnalytics.h"

using maw::test::Variant;
using nlohmann::json;
using nimb::NimbGameAnalytics;

namespace {

// Ends a level in a fresh Android world for each configuration and reads the recorded host calls
// to see which advertisement came. A configuration goes into androidConfig before MakeWorld and
// StartLayer, and the level result is reported after them. The cipher tests need no world: they
// turn text into cipher and back, and share the static DecryptKey, which one of them changes and
// puts back.
class EndOfLevel : public maw::test::AdsTest {};

TEST_F(EndOfLevel, VideoOrInterstitialByIntervalAndShowType) {
  // A video is due when the level is a multiple of the interval and the show type admits the
  // result: with interval 3, level 3 leaves 0 and gives a video, level 4 leaves 1 and gives an
  // interstitial. Level 0 counts as a multiple. An interval of 0 or none, or an unknown show type
  // such as "odd", falls back to the interstitial.
  struct Case {
    json interval;
    std::string showType, videoType;
    bool won;
    int level;
    std::string expected;  // "video", "interVideo" or "inter"
  } cases[] = {
      {3, "all", "full_video", true, 3, "interVideo"},  {3, "all", "full_video", true, 4, "inter"},
      {3, "all", "full_video", false, 6, "interVideo"}, {3, "fail", "full_video", true, 3, "inter"},
      {3, "fail", "full_video", false, 3, "interVideo"}, {3, "success", "full_video", true, 9, "interVideo"},
      {3, "all", "full_video", true, 0, "interVideo"},   {0, "all", "full_video", true, 3, "inter"},
      {json(), "all", "full_video", true, 3, "inter"},   {3, "all", "reward_video", true, 3, "video"},
      {3, "odd", "full_video", true, 3, "inter"},
  };
  for (const Case& c : cases) {
    // Assigned whole for each case, so the interval of the case before cannot linger when this one
    // has none.
    androidConfig = {{"app_id", "a"}, {"version", "1"}, {"channel", "c"}, {"auto_video_show_type", c.showType},
                     {"auto_video_type", c.videoType}};
    if (!c.interval.is_null()) androidConfig["auto_video_interval"] = c.interval;
    hostCalls.clear();
    MakeWorld(Variant::Android);
    StartLayer();
    c.won ? NimbGameAnalytics::GameWin(c.level) : NimbGameAnalytics::GameFail(c.level);
    // The videos are looked for first, so "inter" also proves that neither kind of video was
    // shown.
    std::string got = !Calls("showVideo").empty()             ? "video"
                      : !Calls("showFullScreenVideo").empty() ? "interVideo"
                      : !Calls("showInterstitial").empty()    ? "inter"
                                                              : "none";
    EXPECT_EQ(got, c.expected) << c.showType << " level " << c.level;
    EXPECT_EQ(Calls("eventLevel")[0], json::array({c.level, c.won ? "complete" : "fail"}));
  }
}

TEST_F(EndOfLevel, AnAutomaticRewardVideoGrantsNothingAndKeepsAWaitingCallback) {
  // Interval 1 makes level 2 due (2 % 1 = 0), and a win still qualifies with auto_video_show_type
  // left out.
  androidConfig = {{"app_id", "a"}, {"version", "1"}, {"channel", "c"}, {"auto_video_interval", 1},
                   {"auto_video_type", "reward_video"}};
  MakeWorld(Variant::Android);
  StartLayer();
  NimbGameAnalytics::GameStart(2);
  EXPECT_EQ(NimbGameAnalytics::cur_level, 2);
  NimbGameAnalytics::GameWin(2);
  world().advance(2);
  EXPECT_EQ(nimb::NimbUtils::adManager->rewardVideoCallBackObj, nullptr);
  EXPECT_EQ(Calls("showVideo").size(), 1u);
}

TEST_F(EndOfLevel, CustomEventsGoToTheBridgeOnAndroidOnly) {
  MakeWorld(Variant::Android);
  StartLayer();
  NimbGameAnalytics::EventWithName("e");
  NimbGameAnalytics::EventWithNameAndIntValue("n", 2.5f);
  NimbGameAnalytics::EventWithNameAndJsonValue("j", {{"a", 1}});
  EXPECT_EQ(Calls("eventWithName")[0], json::array({"e"}));
  EXPECT_EQ(Calls("eventWithNameAndIntValue")[0], json::array({"n", 2.5}));
  // The JSON value reaches the bridge as compact text in one string, not as a nested object.
  EXPECT_EQ(Calls("eventWithNameAndJsonValue")[0], json::array({"j", "{\"a\":1}"}));
}

TEST(Cipher, TextRoundTripsAndEveryBadInputFails) {
  const std::string saved = nimb::NimbAESUtils::DecryptKey;
  std::string cipher = nimb::NimbAESUtils::AESEncryptString("黑洞 maw");
  EXPECT_NE(cipher, nimb::NimbAESUtils::AESEncryptString("黑洞 mav"));
  EXPECT_EQ(nimb::NimbAESUtils::AESDecryptString(cipher), "黑洞 maw");
  std::string bytes = nimb::NimbAESUtils::AESEncrypt("abc");
  // True only when the call throws the utility's own Error; an empty message accepts any wording.
  // A call that returns normally gives false.
  auto fails = [](auto f, const std::string& message) {
    try {
      f();
    } catch (const nimb::NimbAESUtils::Error& e) {
      return message.empty() || message == e.what();
    }
    return false;
  };
  EXPECT_TRUE(fails([&] { nimb::NimbAESUtils::AESDecrypt(bytes, "another password"); }, ""));
  std::string damaged = bytes;
  // Flips one bit in a copy, because the intact bytes are needed again below.
  damaged[3] = static_cast<char>(damaged[3] ^ 1);
  EXPECT_TRUE(fails([&] { nimb::NimbAESUtils::AESDecrypt(damaged, saved); }, ""));
  EXPECT_TRUE(fails([] { nimb::NimbAESUtils::AESDecryptString("***"); }, "密文不是Base64文本"));
  EXPECT_TRUE(fails([] { nimb::NimbAESUtils::AESEncrypt(""); }, "明文不得为空"));
  EXPECT_TRUE(fails([&] { nimb::NimbAESUtils::AESDecrypt("", saved); }, "密文不得为空"));
  nimb::NimbAESUtils::DecryptKey = "";
  EXPECT_TRUE(fails([] { nimb::NimbAESUtils::AESEncrypt("x"); }, "密钥不得为空"));
  EXPECT_TRUE(fails([&] { nimb::NimbAESUtils::AESDecrypt(bytes, ""); }, "密钥不得为空"));
  // The key is static, so a changed value would carry over into later tests of the same process.
  nimb::NimbAESUtils::DecryptKey = saved;
}

// One format everywhere: the browser build's test decrypts the same text from the same cipher (both read this
// file), so the page reads what the desktop wrote and the other way round.
TEST(Cipher, TheSharedVectorIsWhatThisBuildWrites) {
  std::ifstream in(std::string(MAW_TEST_FIXTURES) + "/ads/fixtures/cipher-vector.json");
  nlohmann::json vector = nlohmann::json::parse(in);
  // Holds only while the same text and key give the same cipher on every call; a change to the key
  // or the format shows up here.
  EXPECT_EQ(nimb::NimbAESUtils::AESEncryptString(vector["text"]), vector["cipher"].get<std::string>());
  EXPECT_EQ(nimb::NimbAESUtils::AESDecryptString(vector["cipher"]), vector["text"].get<std::string>());
}

}  // namespace
