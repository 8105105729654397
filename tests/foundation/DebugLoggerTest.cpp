/*
 * Checks where log messages end up: in the engine log on a desktop, in the on-screen list of
 * DebugMgr on a phone. The list, its visibility flag and its counter are static, so they outlive
 * each test world and the fixture resets them before and after every test. The last test drives
 * the debug window through the headless GUI, where a click is acted on in a later frame.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/DebugGui.h"
#include "engine/ui/HeadlessDebugGui.h"
#include "foundation/BlackDebugger.h"
#include "foundation/DebugMgr.h"
#include "foundation/ShellLog.h"
#include "support/TestWorld.h"

namespace {

using classic::BlackDebugger;
using classic::DebugMgr;

class DebugLoggerTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    DebugMgr::DebugInfo = false;
    DebugMgr::DebugCount = 0;
    DebugMgr::errorInfoList.clear();
  }
  // The platform is part of the world's start options, so it has to be chosen before the world is
  // built.
  static maw::test::TestWorld::Options On(engine::RuntimePlatform p) {
    maw::test::TestWorld::Options o;
    o.config.platform = p;
    return o;
  }
};

TEST_F(DebugLoggerTest, DesktopMessagesGoToTheEngineLogAtTheirLevel) {
  maw::test::TestWorld w(On(engine::RuntimePlatform::Desktop));
  BlackDebugger::Log("info line");
  BlackDebugger::LogWarning("warning line");
  BlackDebugger::LogError("error line");
  classic::ShellLogWarning("shell line");
  ASSERT_EQ(w.logs().lines().size(), 4u);
  EXPECT_EQ(w.logs().lines()[0].level, engine::LogLevel::Info);
  EXPECT_EQ(w.logs().lines()[1].level, engine::LogLevel::Warning);
  EXPECT_EQ(w.logs().lines()[2].level, engine::LogLevel::Error);
  EXPECT_EQ(w.logs().lines()[3].text, "shell line");
  EXPECT_TRUE(DebugMgr::errorInfoList.empty());
}

TEST_F(DebugLoggerTest, PhoneMessagesGoToTheOnScreenList) {
  maw::test::TestWorld w(On(engine::RuntimePlatform::Android));
  BlackDebugger::Log("a");
  BlackDebugger::LogError("b");
  classic::ShellLogWarning("c");
  EXPECT_EQ(DebugMgr::errorInfoList, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(w.logs().lines().empty());
}

TEST_F(DebugLoggerTest, TheListKeepsTheLatestThousandLines) {
  for (int i = 0; i < 1005; ++i) DebugMgr::Log(std::to_string(i));
  ASSERT_EQ(DebugMgr::errorInfoList.size(), 1000u);
  EXPECT_EQ(DebugMgr::errorInfoList.front(), "5");
  EXPECT_EQ(DebugMgr::errorInfoList.back(), "1004");
}

TEST_F(DebugLoggerTest, EachShowingStartsAFreshNumberedList) {
  DebugMgr::Log("old");
  DebugMgr::Switch();
  EXPECT_TRUE(DebugMgr::DebugInfo);
  // Showing the list discards "old" and writes the number of this showing as its first line.
  // Hiding does not count, so the third Switch writes 2.
  EXPECT_EQ(DebugMgr::errorInfoList, std::vector<std::string>{"1"});
  DebugMgr::Log("x");
  DebugMgr::Switch();
  EXPECT_FALSE(DebugMgr::DebugInfo);
  EXPECT_EQ(DebugMgr::errorInfoList.size(), 2u) << "hiding keeps the list";
  DebugMgr::Switch();
  EXPECT_EQ(DebugMgr::errorInfoList, std::vector<std::string>{"2"});
}

TEST_F(DebugLoggerTest, TheWindowShowsTheListAndClearEmptiesIt) {
  maw::test::TestWorld w;
  DebugMgr::Instance();
  DebugMgr::Log("boom");
  w.step();
  engine::HeadlessDebugGui* gui = engine::DebugGui::headless();
  ASSERT_TRUE(gui);
  EXPECT_TRUE(gui->HasButton("ShowError"));
  EXPECT_TRUE(gui->HasButton("Clear"));
  // The message is already in the list, but the window that prints it is not open yet.
  EXPECT_FALSE(gui->HasLabel("boom"));
  gui->ClickButton("ShowError");
  w.step();
  EXPECT_TRUE(DebugMgr::DebugInfo);
  // The click is handled during the step before this one; the label is looked for one full frame
  // after the flag has changed.
  w.step();
  EXPECT_TRUE(gui->HasLabel("boom"));
  bool titled = false;
  // The recorded calls belong to the latest frame, so the title has to be looked for before the
  // next step replaces them.
  for (const auto& call : gui->lastFrame())
    if (call.kind == engine::DebugGuiCall::Kind::BeginWindow && call.text == "Debug Error Window" && call.windowId == 1)
      titled = true;
  EXPECT_TRUE(titled);
  gui->ClickButton("Clear");
  w.step();
  EXPECT_TRUE(DebugMgr::errorInfoList.empty());
}

}  // namespace
