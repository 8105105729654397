// The maw command as a user runs it: exit codes, messages and the files it writes.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/MawRun.h"
#include "support/TestWorld.h"

namespace {

using maw::test::ReadFile;

// Its output holds stdout and stderr.
using Result = maw::test::CommandResult;

// Joins stderr to stdout, so messages and normal output can be searched in one string.
Result Maw(const std::string& args) {
  return maw::test::RunCommand(std::string(MAW_BINARY_DIR) + "/maw " + args + " 2>&1");
}

TEST(MawCommand, HeadlessRunWritesTheTreeAndEvents) {
  maw::test::TempDir dir;
  std::string tree = dir.File("tree.json"), events = dir.File("events.jsonl");
  Result r = Maw("--headless --scene Sandbox --frames 600 --log-level warning --data-dir " + dir.File("data") +
                 " --dump-tree " + tree + " --events " + events);
  ASSERT_EQ(r.code, 0) << r.output;
  auto j = nlohmann::json::parse(ReadFile(tree));
  // The frame number in the tree equals the requested count, which shows that the run neither
  // stopped early nor ran one frame too many.
  EXPECT_EQ(j["frame"], 600);
  EXPECT_EQ(j["scenes"][0]["name"], "Sandbox");
  EXPECT_EQ(j["scenes"][0]["objects"][0]["name"], "Main Camera");
  EXPECT_EQ(j["scenes"][0]["objects"][0]["components"][0]["type"], "Camera");
  EXPECT_TRUE(std::ifstream(events).good()) << "the event log exists even when nothing was emitted";
}

TEST(MawCommand, BadInputGivesAMessageAndANonZeroExit) {
  maw::test::TempDir dir;
  dir.Write("bad.script", "0.5 fly 1 2\n");
  dir.Write("nan.script", "0.5 tap 10 10\nnan quit\n");
  struct Case {
    std::string args;
    int code;
    std::string message;
  };
  const Case cases[] = {
      {"--bogus", 2, "--bogus"},
      {"--headless --frames 3 --seconds 2", 2, "excludes"},
      {"--headless --frames 0", 2, "--frames"},
      {"--window 12", 2, "--window: expected WxH"},
      {"--platform ios", 2, "--platform"},
      {"--lang xx-YY", 2, "unknown language code"},
      {"--headless --scene NoSuchScene", 3, "cannot load the scene 'NoSuchScene'"},
      {"--headless --script " + dir.File("missing.script"), 2, "missing.script"},
      {"--headless --script " + dir.File("bad.script"), 3, "bad.script:1: unknown command 'fly'"},
      {"--headless --autoplay chess", 2, "--autoplay: no bot for 'chess'"},
      // Values that parse as numbers but name no run, and sizes no window can have.
      {"--headless --seconds nan", 2, "--seconds: expected"},
      {"--headless --seconds 1e308", 2, "--seconds: expected"},
      {"--headless --seconds 1e-300", 2, "--seconds: expected"},
      {"--headless --seconds inf", 2, "--seconds: expected"},
      {"--headless --frames 99999999999999999999", 2, "--frames: expected"},
      {"--headless --frames 1.5", 2, "--frames: expected"},
      {"--headless --window 0x0", 2, "--window: expected WxH"},
      {"--headless --window 00x00", 2, "--window: expected WxH"},
      {"--headless --window 99999x99999", 2, "--window: expected WxH"},
      {"--headless --script " + dir.File("nan.script"), 3, "nan.script:2: expected a time"},
  };
  for (const Case& c : cases) {
    Result r = Maw(c.args + " --data-dir " + dir.File("data"));
    EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
  }
}

// An output that cannot take what is written (a full disk: /dev/full) fails the run with exit code 3 and the
// option's name, whichever output it is; the same run with a real file succeeds.
TEST(MawCommand, AnUnwritableOutputIsAnErrorForEveryOutputOption) {
  if (!std::ifstream("/dev/full").good()) GTEST_SKIP() << "no /dev/full here";
  maw::test::TempDir dir;
  const std::string run = "--headless --autoplay city --seconds 5 --platform wechat --data-dir " + dir.File("data");
  for (const char* option : {"--events", "--dump-tree", "--host-calls"}) {
    Result bad = Maw(run + " " + option + " /dev/full");
    EXPECT_EQ(bad.code, 3) << option << "\n" << bad.output;
    EXPECT_NE(bad.output.find(std::string(option) + ": cannot write '/dev/full'"), std::string::npos) << bad.output;
    Result good = Maw(run + " " + option + " " + dir.File("out.txt"));
    EXPECT_EQ(good.code, 0) << option << "\n" << good.output;
    EXPECT_FALSE(ReadFile(dir.File("out.txt")).empty()) << option;
  }
}

TEST(MawCommand, SameSeedAndScriptGiveTheSameTree) {
  maw::test::TempDir dir;
  dir.Write("in.script", "0.1 tap 100 100\n0.2 key space\n");
  // Both runs use the same data folder, so the second starts from whatever the first one left
  // there and must still give an equal tree.
  auto run = [&](const std::string& name) {
    std::string out = dir.File(name);
    Result r = Maw("--headless --frames 30 --seed 5 --script " + dir.File("in.script") + " --data-dir " +
                   dir.File("data") + " --dump-tree " + out);
    EXPECT_EQ(r.code, 0) << r.output;
    return ReadFile(out);
  };
  EXPECT_EQ(run("a.json"), run("b.json"));
}

}  // namespace

namespace {

bool CanDraw() {
  // Either a display is already there or Xvfb can supply one; the shell's "command -v" exits with
  // 0 only when it finds the program.
  return std::getenv("DISPLAY") != nullptr || std::system("command -v Xvfb >/dev/null 2>&1") == 0;
}

TEST(MawCommand, ScreenshotOfTheLastFrame) {
  if (!CanDraw()) GTEST_SKIP() << "no display and no Xvfb: screenshots cannot be drawn here";
  maw::test::TempDir dir;
  std::string png = dir.File("shot.png");
  Result r = Maw("--headless --scene Sandbox --frames 10 --window 270x480 --screenshot " + png + " --data-dir " +
                 dir.File("data"));
  ASSERT_EQ(r.code, 0) << r.output;
  std::string bytes = ReadFile(png);
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  auto be32 = [&](size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
  };
  EXPECT_EQ(be32(16), 270u);
  EXPECT_EQ(be32(20), 480u);

  if (!std::ifstream("/dev/full").good()) return;
  Result full = Maw("--headless --scene Sandbox --frames 2 --screenshot /dev/full --data-dir " + dir.File("data"));
  EXPECT_EQ(full.code, 3) << full.output;
  EXPECT_NE(full.output.find("--screenshot: cannot write '/dev/full'"), std::string::npos) << full.output;
}

}  // namespace

namespace {

TEST(MawCommand, ClassicAutoplayPrintsTheBootAndTheMenu) {
  maw::test::TempDir dir;
  // No frame or second limit is given, so the autoplay has to end the run by itself.
  Result r = Maw("--headless --autoplay classic --log-level warning --data-dir " + dir.File("data"));
  ASSERT_EQ(r.code, 0) << r.output;
  for (const char* line : {"loading screen shown", "loading done: menu opened", "menu: level 1 (over) on Level0 with"})
    EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
}

}  // namespace

namespace {

// A fresh save played by the classic bot through the screens: the first level ends in the over stage, the second
// in the boss stage, both passed, paid and saved, with an upgrade bought between; the same seed gives the same
// lines and the same event log.
TEST(MawCommand, ClassicBotPlaysTheFirstOverAndBossStagesAlikeEveryTime) {
  maw::test::TempDir dir;
  std::string out[2], events[2];
  for (int i = 0; i < 2; ++i) {
    std::string log = dir.File("events" + std::to_string(i) + ".jsonl");
    // Each run gets its own data folder, because a shared one would start the second run with the
    // level, coins and upgrade saved by the first.
    Result r = Maw("--headless --autoplay classic --seconds 75 --seed 5 --log-level warning --events " + log +
                   " --data-dir " + dir.File("data" + std::to_string(i)));
    ASSERT_EQ(r.code, 0) << r.output;
    out[i] = r.output;
    events[i] = ReadFile(log);
  }
  EXPECT_EQ(out[0], out[1]);
  EXPECT_EQ(events[0], events[1]);
  // The amounts follow from each other: the payout of 500 less 150 for the upgrade leaves 350, and
  // the video's 750 is 500 x 1.5. Each text starts with the bracket that closes the time stamp, so
  // it is matched from the start of the message.
  for (const char* line : {"] run 1: level 1 layout Level0 over swallowed 48/48 score 520 banked 520/400 multiplier 15 pass",
                           "] win offer: x2.5 pays 500; the video would pay 750 (x1.5); closing",
                           "] payout: +500 coins, 500 (saved); next: level 2 (boss) on Level1",
                           "] bought the time upgrade: LV.1 -> LV.2 for 150 coins, 350 left (saved)",
                           "] run 2: level 2 layout Level1 boss swallowed ", "multiplier 1 pass", "] summary: 2 runs, 2 passes"})
    EXPECT_NE(out[0].find(line), std::string::npos) << line << "\n" << out[0];
  // One interstitial after each result, and the invitation after the second payout: each closed with one line.
  auto count = [&](const std::string& line) {
    int n = 0;
    for (size_t at = out[0].find(line); at != std::string::npos; at = out[0].find(line, at + 1)) ++n;
    return n;
  };
  // The line break in the searched text makes it match only where the message ends there.
  EXPECT_EQ(count("] closed a full-screen ad\n"), 2) << out[0];
  EXPECT_EQ(count("] City invitation: closed"), 1) << out[0];
  for (const char* e : {"\"overGameStart\"", "\"eatDiamond\"", "\"bossGameStart\"", "\"bullectAllFire\"", "\"bossGameVictory\"",
                        "\"play_one_shot\"", "\"AudioClip/fire\""})
    EXPECT_NE(events[0].find(e), std::string::npos) << e;
}

}  // namespace

namespace {

// The bot's "(saved)" tells what the file holds, not the store's memory: with every save of the session failing
// (the journal SQLite needs is in the way), payouts and purchases say "(NOT saved)" and the next start finds
// the old record.
TEST(MawCommand, ClassicBotSaysNotSavedWhenTheDiskSaveFailed) {
  maw::test::TempDir dir;
  std::string data = dir.File("data");
  ASSERT_EQ(Maw("--headless --autoplay classic --seconds 5 --log-level off --data-dir " + data).code, 0);
  std::filesystem::create_directories(data + "/prefs.sqlite-journal");
  Result r = Maw("--headless --autoplay classic --seconds 40 --log-level error --data-dir " + data);
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("payout: +500 coins, 500 (NOT saved)"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("350 left (NOT saved)"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("(saved)"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("[error] Preferences: cannot"), std::string::npos) << "the failure is logged\n" << r.output;
}

}  // namespace

namespace {

// A table the game cannot run without, damaged: the run stops before the first frame with exit code 3 and the
// table's fault, whichever mode's table it is (before, the classic mode went on with no runs at all).
TEST(MawCommand, ADamagedTableStopsTheRunWithItsName) {
  maw::test::TempDir dir;
  struct Case {
    const char* table;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"Excels/HoleLevel.csv", "id,score\nx,y\n1,abc\n", "Excels/HoleLevel row 3, column \"score\""},
      {"Excels/HoleSkin.csv", "id,name\nx,y\nabc,1\n", "Excels/HoleSkin row 3"},
      {"Gulpvale/Excels/Victim.csv", "id,name,size,experience\nx,y,z,w\n0,Cone,big,1\n", "Victim row 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    std::string assets = dir.File(std::string("assets-") + std::to_string(&c - cases));
    std::filesystem::copy(std::string(MAW_SOURCE_DIR) + "/assets", assets, std::filesystem::copy_options::recursive);
    std::ofstream(assets + "/Resources/" + c.table, std::ios::trunc) << c.text;
    Result r = Maw("--headless --autoplay classic --seconds 60 --log-level warning --assets " + assets +
                   " --data-dir " + dir.File("data"));
    EXPECT_EQ(r.code, 3) << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("run 1 started"), std::string::npos) << "no frame is played\n" << r.output;
  }
}

}  // namespace

namespace {

// The desktop player, as a player starts it: quiet at its default level (no info lines, no ALSA lines on a
// machine without a sound card); --log-level info still shows both.
TEST(MawCommand, TheDesktopPlayerLogsWarningsAndUpByDefault) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run here";
  maw::test::TempDir dir;
  const std::string run = "xvfb-run -a " + std::string(MAW_BINARY_DIR) + "/maw --seconds 1 --data-dir " +
                          dir.File("data");
  Result quiet = maw::test::RunCommand(run + " 2>&1");
  ASSERT_EQ(quiet.code, 0) << quiet.output;
  EXPECT_EQ(quiet.output.find("[info]"), std::string::npos) << quiet.output;
  EXPECT_EQ(quiet.output.find("ALSA lib"), std::string::npos) << quiet.output;
  Result chatty = maw::test::RunCommand(run + " --log-level info 2>&1");
  ASSERT_EQ(chatty.code, 0) << chatty.output;
  EXPECT_NE(chatty.output.find("[info]"), std::string::npos) << chatty.output;
  EXPECT_EQ(chatty.output.find("ALSA lib"), std::string::npos) << "ALSA speaks through the log\n" << chatty.output;
}

// A display whose GL stops short of 3.3 (Mesa told to offer 3.0) opens the window but no context: the player is
// told which of the two failed, whatever the anti-aliasing fallback tried before.
TEST(MawCommand, ADisplayWithoutGl33SaysSo) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run here";
  maw::test::TempDir dir;
  Result r = maw::test::RunCommand("MESA_GL_VERSION_OVERRIDE=3.0 xvfb-run -a " + std::string(MAW_BINARY_DIR) +
                                   "/maw --frames 2 --data-dir " + dir.File("data") + " 2>&1");
  EXPECT_NE(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("maw: no OpenGL 3.3 core context"), std::string::npos) << r.output;
}

}  // namespace
