#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/resources/Texture2D.h"
#include "support/MawRun.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

const char* const kStates[] = {"loading", "menu", "menu-tips", "menu-bgtips", "settings", "invitation", "hint",
                               "menu-new-skin", "shop-0", "shop-1", "shop-2", "run", "banner", "stage-over",
                               "diamond", "run-boss", "banner-cleared", "stage-boss", "win", "coins"};
const char* const kLanguages[] = {"zh-CN", "zh-TW", "en"};

// Colours in a picture, coarsely: a flat (empty, one-colour) picture has one or two.
size_t Colours(const std::string& png) {
  auto tex = engine::Texture2D::FromEncoded(png);
  std::set<int> seen;
  const auto& px = tex->pixels();
  // Samples every seventh four-byte pixel and keeps the top four bits of red, green and blue, so
  // (255, 128, 0) becomes 0xF80 and close shades count once. An empty pixel buffer gives zero.
  for (size_t i = 0; i + 3 < px.size(); i += 4 * 7) seen.insert((px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | (px[i + 2] >> 4));
  return seen.size();
}

// make screens' classic script, small pictures to keep it quick: every state in the three languages.
TEST(ClassicScreenShots, EveryScreenAndStateIsDrawnInEachLanguage) {
  std::string tour = std::string(MAW_BINARY_DIR) + "/maw-screens";
  if (!fs::exists(tour)) GTEST_SKIP() << "this build has no desktop back end (no maw-screens)";
  if (!std::getenv("DISPLAY") && std::system("command -v Xvfb >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "no display and no Xvfb: the screens cannot be drawn here";
  maw::test::TempDir dir;
  auto [code, output] = maw::test::RunCommand("SCREENS_REPORT=" + dir.File("report.txt") + " " + MAW_SOURCE_DIR +
                                              "/scripts/screens-classic.sh " + MAW_BINARY_DIR + "/maw " + dir.path() +
                                              " 270x480 2>&1");
  if (code == 77) GTEST_SKIP() << output;
  ASSERT_EQ(code, 0) << output;
  for (const char* lang : kLanguages) {
    for (const char* state : kStates) {
      fs::path file = fs::path(dir.path()) / "classic" / lang / (std::string(state) + ".png");
      ASSERT_TRUE(fs::exists(file)) << file;
      EXPECT_GT(Colours(maw::test::ReadFile(file.string())), 12u) << file << " looks flat";
    }
    // The lose screen, which no flow opens, is a debug picture.
    EXPECT_TRUE(fs::exists(fs::path(dir.path()) / "debug" / lang / "classic-lose.png")) << lang;
    EXPECT_FALSE(fs::exists(fs::path(dir.path()) / "classic" / lang / "lose.png")) << lang;
  }
  // Every text of every picture fits its box and the screen, in every language.
  std::string report = maw::test::ReadFile(dir.File("report.txt"));
  EXPECT_EQ(report.find("text overflow: "), std::string::npos) << report;
  // Screens with words differ by language (the shop's tab names are the same in both Chinese scripts).
  auto shot = [&](const char* lang, const char* state) {
    return maw::test::ReadFile((fs::path(dir.path()) / "classic" / lang / (std::string(state) + ".png")).string());
  };
  for (const char* state : {"loading", "menu", "settings", "hint", "banner", "win"}) {
    EXPECT_NE(shot("zh-CN", state), shot("en", state)) << state;
    EXPECT_NE(shot("zh-CN", state), shot("zh-TW", state)) << state;
  }
  EXPECT_NE(shot("zh-CN", "shop-0"), shot("en", "shop-0"));
}

}  // namespace
