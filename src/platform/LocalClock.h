#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A wall-clock date and time of the device's time zone, as the save record keeps it in text.
struct LocalDateTime {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;

  auto operator<=>(const LocalDateTime&) const = default;
  bool SameDate(const LocalDateTime& o) const { return year == o.year && month == o.month && day == o.day; }
};

// Reads "2022/03/29 15:57:12" (year first) and "03/29/2022 15:57:12" (month first) styles: '/', '-' or '.'
// between date parts, an optional time "H:mm[:ss[.fff]]" with an optional AM/PM. None when it is not a real
// date and time.
std::optional<LocalDateTime> ParseDateTime(std::string_view text);
// "yyyy/MM/dd HH:mm:ss".
std::string FormatDateTime(const LocalDateTime& t);
// Now, in the device's time zone; or, once SetLocalClockStart was called (maw --date), that start plus the
// engine's unscaled time since then, so dates move with game time and runs repeat.
LocalDateTime LocalNow();

// Starts the local clock at `start` from this moment of the engine's unscaled time.
void SetLocalClockStart(const LocalDateTime& start);
// Back to the device's clock.
void ResetLocalClock();
bool LocalClockIsSet();
// Whole seconds added to a date and time (negative too), across days, months and years.
LocalDateTime AddSeconds(const LocalDateTime& t, int64_t seconds);

}  // namespace platform
