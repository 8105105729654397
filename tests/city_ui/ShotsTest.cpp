// The City part of `make screens` for three panels: each picture shows something in every language, the
// captions change with the language, and every text fits its box and the screen.
#include <cstdlib>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/resources/Texture2D.h"
#include "support/MawRun.h"
#include "support/TestWorld.h"

namespace {

// An empty read gives null, so the caller can name the missing picture. Decoding needs a live
// TestWorld.
std::shared_ptr<engine::Texture2D> Picture(const std::string& path) {
  std::string bytes = maw::test::ReadFile(path);
  return bytes.empty() ? nullptr : engine::Texture2D::FromEncoded(bytes);
}

// Distinct colours (on a coarse grid of 4 bits a channel) and the share of the commonest.
std::pair<size_t, double> Variety(const engine::Texture2D& t) {
  std::map<uint32_t, int> counts;
  const auto& px = t.pixels();
  // Alpha is left out. Four bits of each channel are packed into one key, so (255, 128, 0) becomes
  // 0xF80 and slight shading differences fall into the same colour.
  for (size_t i = 0; i + 3 < px.size(); i += 4)
    ++counts[(px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | (px[i + 2] >> 4)];
  int top = 0;
  for (auto& [c, n] : counts) top = std::max(top, n);
  return {counts.size(), static_cast<double>(top) / static_cast<double>(px.size() / 4)};
}

double Difference(const engine::Texture2D& a, const engine::Texture2D& b) {
  // Pictures of different sizes count as wholly different.
  if (a.width() != b.width() || a.height() != b.height()) return 1;
  size_t differ = 0;
  for (size_t i = 0; i + 3 < a.pixels().size(); i += 4)
    for (size_t c = 0; c < 3; ++c)
      if (std::abs(int(a.pixels()[i + c]) - int(b.pixels()[i + c])) > 40) {
        ++differ;
        // One channel off by more than 40 is enough, and leaving the loop here counts the pixel
        // once however many channels differ.
        break;
      }
  return static_cast<double>(differ) / static_cast<double>(a.pixels().size() / 4);
}

TEST(CityShots, ThreePanelsPerLanguageAreDrawnAndTheirCaptionsFollowTheLanguage) {
  maw::test::TempDir out;
  std::string cmd = std::string("SCREENS_SCALE=0.5 SCREENS_REPORT=") + out.File("report.txt") + " bash " + MAW_SOURCE_DIR +
                    "/scripts/screens-city.sh " + MAW_BINARY_DIR + "/maw " + out.path() + " MainUI HoleUI SignInUI >" +
                    out.File("log.txt") + " 2>&1";
  // A machine without a display skips the test. Any other failure of the script shows its log,
  // which holds both output streams.
  if (std::system(cmd.c_str()) != 0) {
    std::string log = maw::test::ReadFile(out.File("log.txt"));
    if (log.find("no display") != std::string::npos) GTEST_SKIP() << "no display and no Xvfb here";
    FAIL() << log;
  }
  maw::test::TestWorld w;  // the engine's image reader
  for (const char* panel : {"MainUI", "HoleUI", "SignInUI"}) {
    std::map<std::string, std::shared_ptr<engine::Texture2D>> shots;
    for (const char* lang : {"zh-CN", "zh-TW", "en"}) {
      auto t = Picture(out.path() + "/city/" + lang + "/" + panel + ".png");
      ASSERT_TRUE(t) << lang << "/" << panel;
      // A blank picture would have one colour with a share of 1. Asking for over 40 colours and a
      // commonest share below 0.9 rules out empty or nearly empty panels.
      auto [colours, commonest] = Variety(*t);
      EXPECT_GT(colours, 40u) << lang << "/" << panel;
      EXPECT_LT(commonest, 0.9) << lang << "/" << panel;
      shots[lang] = t;
    }
    // The shares are of all pixels: 0.002 is 2 in 1000. Captions cover little of a panel, and the
    // two Chinese scripts share many characters, so that pair needs just a tenth of it.
    EXPECT_GT(Difference(*shots["zh-CN"], *shots["en"]), 0.002) << panel;
    EXPECT_GT(Difference(*shots["zh-TW"], *shots["en"]), 0.002) << panel;
    EXPECT_GT(Difference(*shots["zh-CN"], *shots["zh-TW"]), 0.0002) << panel;
  }
  std::string report = maw::test::ReadFile(out.File("report.txt"));
  // The script's report is searched as text, and a single overflow entry in any language fails the
  // test with the whole report shown.
  EXPECT_EQ(report.find("text overflow: "), std::string::npos) << report;
}

}  // namespace
