/*
 * Checks calendar arithmetic on local times, and that a clock given a start moves with engine time
 * instead of the system's.
 */
#include <gtest/gtest.h>

#include "platform/LocalClock.h"
#include "support/TestWorld.h"

using platform::LocalDateTime;

// The same step from 28 February gives the 29th in leap year 2024 but 1 March in 2023; a negative
// count goes backwards.
TEST(LocalClock, AddingSecondsCrossesDaysMonthsAndYears) {
  struct Case {
    LocalDateTime from;
    int64_t seconds;
    const char* expected;
  } cases[] = {
      {{2026, 12, 31, 23, 59, 50}, 15, "2027/01/01 00:00:05"},
      {{2024, 2, 28, 12, 0, 0}, 86400, "2024/02/29 12:00:00"},
      {{2023, 2, 28, 12, 0, 0}, 86400, "2023/03/01 12:00:00"},
      {{2026, 3, 1, 0, 0, 5}, -10, "2026/02/28 23:59:55"},
      {{2026, 6, 15, 8, 30, 0}, 0, "2026/06/15 08:30:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::FormatDateTime(platform::AddSeconds(c.from, c.seconds)), c.expected);
}

TEST(LocalClock, ASetStartAdvancesWithTheEnginesUnscaledTime) {
  maw::test::TestWorld w;
  platform::SetLocalClockStart({2026, 12, 25, 23, 59, 50});
  EXPECT_EQ(platform::FormatDateTime(platform::LocalNow()), "2026/12/25 23:59:50");
  w.advance(15.0);
  EXPECT_EQ(platform::FormatDateTime(platform::LocalNow()), "2026/12/26 00:00:05");
  // The start is process-wide, so it is cleared for later tests.
  platform::ResetLocalClock();
  EXPECT_FALSE(platform::LocalClockIsSet());
}
