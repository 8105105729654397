/*
 * Parses, formats and shifts calendar dates and times, and tells the current one. The parsing
 * helpers share one position in the text: each moves it past what it read, and ParseDateTime
 * accepts the text only when nothing is left. LocalNow reads the device's clock unless a start is
 * stored; then it passes the engine seconds elapsed since to AddSeconds. The stored start is
 * shared by the whole process and cleared on a process reset.
 */
#include "platform/LocalClock.h"

#include <cstdio>
#include <ctime>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"

namespace platform {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// A run of 1 to 4 digits at pos; its value and length.
bool ReadNumber(std::string_view s, size_t& pos, int& value, size_t& digits) {
  size_t start = pos;
  value = 0;
  while (pos < s.size() && IsDigit(s[pos]) && pos - start < 4) value = value * 10 + (s[pos++] - '0');
  digits = pos - start;
  // A fifth digit fails the read, so "20221" is refused rather than split into 2022 and 1. The
  // limit also keeps the value from overflowing.
  return digits > 0 && (pos >= s.size() || !IsDigit(s[pos]));
}

// The month must be 1 to 12, since it indexes the table. 2000 is a leap year, 1900 is not.
int DaysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

bool ParseDate(std::string_view s, size_t& pos, LocalDateTime& t) {
  int v[3];
  size_t len[3];
  char sep = 0;
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      if (pos >= s.size() || (s[pos] != '/' && s[pos] != '-' && s[pos] != '.')) return false;
      // Both separators must match: "2022/03-29" is refused.
      if (sep && s[pos] != sep) return false;
      sep = s[pos++];
    }
    if (!ReadNumber(s, pos, v[i], len[i])) return false;
  }
  // The four-digit part decides the order. "29/03/2022" is therefore read as month 29 and refused
  // below.
  if (len[0] == 4 && len[1] <= 2 && len[2] <= 2) {
    t.year = v[0], t.month = v[1], t.day = v[2];
  } else if (len[2] == 4 && len[0] <= 2 && len[1] <= 2) {
    t.month = v[0], t.day = v[1], t.year = v[2];
  } else {
    return false;
  }
  return t.year >= 1 && t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= DaysInMonth(t.year, t.month);
}

// Upper-cases ASCII letters of a short suffix.
std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

bool ParseTime(std::string_view s, size_t& pos, LocalDateTime& t) {
  int v[3] = {0, 0, 0};
  size_t len = 0;
  int parts = 0;
  for (; parts < 3; ++parts) {
    if (parts > 0) {
      if (pos >= s.size() || s[pos] != ':') break;
      ++pos;
    }
    if (!ReadNumber(s, pos, v[parts], len) || len > 2) return false;
  }
  // Hours and minutes are required; without seconds, "15:57" gives 15:57:00.
  if (parts < 2) return false;
  if (parts == 3 && pos < s.size() && s[pos] == '.') {
    ++pos;
    size_t start = pos;
    while (pos < s.size() && IsDigit(s[pos])) ++pos;
    // The fraction must have digits but is dropped, not rounded: 12.999 counts as 12 seconds.
    if (pos == start) return false;
  }
  while (pos < s.size() && IsSpace(s[pos])) ++pos;
  // Any other suffix leaves pos where it is, so ParseDateTime refuses the text for its unread
  // rest.
  std::string suffix = Upper(s.substr(pos));
  if (suffix == "AM" || suffix == "PM") {
    if (v[0] < 1 || v[0] > 12) return false;
    // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
    v[0] = v[0] % 12 + (suffix == "PM" ? 12 : 0);
    pos = s.size();
  }
  t.hour = v[0], t.minute = v[1], t.second = v[2];
  return t.hour <= 23 && t.minute <= 59 && t.second <= 59;
}

}  // namespace

std::optional<LocalDateTime> ParseDateTime(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size() && IsSpace(text[pos])) ++pos;
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  LocalDateTime t;
  if (!ParseDate(text, pos, t)) return std::nullopt;
  // A date alone is accepted and means midnight.
  if (pos < text.size()) {
    if (!IsSpace(text[pos]) && text[pos] != 'T') return std::nullopt;
    while (pos < text.size() && (IsSpace(text[pos]) || text[pos] == 'T')) ++pos;
    if (!ParseTime(text, pos, t)) return std::nullopt;
  }
  if (pos != text.size()) return std::nullopt;
  return t;
}

std::string FormatDateTime(const LocalDateTime& t) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return buf;
}

namespace {
struct ClockStart {
  LocalDateTime date;
  double unscaled = 0.0;  // the engine's unscaled time when the clock was set
};
std::optional<ClockStart>& Start() {
  static std::optional<ClockStart> start;
  // The static initializer registers the reset hook once, on the first call.
  static const bool resettable = (engine::OnProcessReset([] { start.reset(); }), true);
  (void)resettable;
  return start;
}
double EngineSeconds() {
  engine::Engine* e = engine::Engine::currentOrNull();
  return e ? e->time().unscaledTime : 0.0;
}
// Days since 1970-01-01 of a civil date (proleptic Gregorian), and back.
int64_t DaysFromCivil(int y, int m, int d) {
  // Years are counted from March, so a leap day falls at the year's end; January and February
  // belong to the year before. For 1970-01-01, y is 1969, era 4, doy 306 and doe 135080: 4 *
  // 146097 + 135080 - 719468 = 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes out the leap days before dividing by 365. Day 0 has doe 135080: (135080 - 92 + 3 - 0) /
  // 365 gives year 369 of era 4.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}
}  // namespace

LocalDateTime AddSeconds(const LocalDateTime& t, int64_t seconds) {
  int64_t total = DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second + seconds;
  // Rounds down for negative totals too, so rest stays within 0 to 86399. One second before 1970
  // gives total -1, days -1 and rest 86399, which is 23:59:59 on 1969-12-31.
  int64_t days = total >= 0 ? total / 86400 : (total - 86399) / 86400;
  int64_t rest = total - days * 86400;
  LocalDateTime out;
  CivilFromDays(days, out.year, out.month, out.day);
  out.hour = static_cast<int>(rest / 3600);
  out.minute = static_cast<int>(rest / 60 % 60);
  out.second = static_cast<int>(rest % 60);
  return out;
}

void SetLocalClockStart(const LocalDateTime& start) { Start() = ClockStart{start, EngineSeconds()}; }
void ResetLocalClock() { Start().reset(); }
bool LocalClockIsSet() { return Start().has_value(); }

LocalDateTime LocalNow() {
  if (const auto& start = Start()) {
    // The cast drops the fraction: after 59.9 seconds the clock has moved by 59.
    return AddSeconds(start->date, static_cast<int64_t>(EngineSeconds() - start->unscaled));
  }
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // tm counts years from 1900 and months from 0.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace platform
