/*
 * Runs three frames of a FrameLoop under each step setting, with callbacks that log the step
 * lengths and the order of calls. The game's frame must come first, then the screenshot callback
 * given to RunFrame, then the present, so a capture reads a finished picture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/FrameLoop.h"

namespace {

TEST(FrameLoop, StepsByTheFixedOrFirstStepAndPresentsAfterTheGamesFrame) {
  struct Case {
    const char* what;
    double fixed, first;
    bool realSteps;  // later frames advance by real time (small, non-negative)
    // Negative means the first step comes from the clock and is not checked. Likewise a fixed step
    // of 0 or a first step of -1 leaves that setting off.
    double firstExpected;
  } cases[] = {
      {"fixed steps", 1.0 / 30, -1, false, 1.0 / 30},
      {"a fixed first frame, then real time", 0, 1.0 / 60, true, 1.0 / 60},
      {"real time from the start", 0, -1, true, -1},
  };
  for (const auto& c : cases) {
    std::vector<std::string> order;
    std::vector<double> steps;
    render::FrameLoop loop([&](double s) { steps.push_back(s), order.push_back("frame"); },
                           [&] { order.push_back("present"); });
    loop.SetFixedStep(c.fixed);
    loop.SetFirstStep(c.first);
    for (int i = 0; i < 3; ++i) loop.RunFrame([&] { order.push_back("shot"); });
    ASSERT_EQ(steps.size(), 3u) << c.what;
    EXPECT_EQ(loop.frames(), 3) << c.what;
    if (c.firstExpected >= 0) {
      EXPECT_DOUBLE_EQ(steps[0], c.firstExpected) << c.what;
    }
    for (size_t i = 1; i < steps.size(); ++i) {
      if (c.realSteps) {
        EXPECT_GE(steps[i], 0.0) << c.what;
        EXPECT_LT(steps[i], 1.0) << c.what;
      } else {
        EXPECT_DOUBLE_EQ(steps[i], c.fixed) << c.what;
      }
    }
    EXPECT_EQ(order[0], "frame");
    EXPECT_EQ(order[1], "shot") << "a screenshot sees the frame before it is shown";
    EXPECT_EQ(order[2], "present");
  }
}

}  // namespace
