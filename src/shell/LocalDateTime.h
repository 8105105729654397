#pragma once
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace classic {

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
// Now, in the device's time zone.
LocalDateTime LocalNow();

}  // namespace classic
