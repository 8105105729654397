/*
 * Converts between date text and LocalDateTime, and reads the local clock. ParseDateTime trims the
 * text, then passes one shared position through ParseDate and ParseTime, each moving it past what
 * it has read. The text is accepted only if that position ends exactly at its end. The helpers may
 * leave partly filled values when they fail, which does no harm because ParseDateTime then returns
 * none.
 */
#include "shell/LocalDateTime.h"

#include <cstdio>
#include <ctime>

namespace classic {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// A run of 1 to 4 digits at pos; its value and length.
bool ReadNumber(std::string_view s, size_t& pos, int& value, size_t& digits) {
  size_t start = pos;
  value = 0;
  while (pos < s.size() && IsDigit(s[pos]) && pos - start < 4) value = value * 10 + (s[pos++] - '0');
  digits = pos - start;
  // A fifth digit is a failure, not the start of another number: "20245" stops after 2024 with a
  // digit still following.
  return digits > 0 && (pos >= s.size() || !IsDigit(s[pos]));
}

// The month must be 1 to 12, since it indexes the table. 2000 and 2024 are leap years, 1900 is
// not.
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
      // Both separators must match, so "2024/05-01" is rejected.
      if (sep && s[pos] != sep) return false;
      sep = s[pos++];
    }
    if (!ReadNumber(s, pos, v[i], len[i])) return false;
  }
  // The four-digit part tells the order: "2024/5/1" and "5/1/2024" both mean 1 May 2024, while
  // "05/06/07" has no such part and fails.
  if (len[0] == 4 && len[1] <= 2 && len[2] <= 2) {
    t.year = v[0], t.month = v[1], t.day = v[2];
  } else if (len[2] == 4 && len[0] <= 2 && len[1] <= 2) {
    t.month = v[0], t.day = v[1], t.year = v[2];
  } else {
    return false;
  }
  // The month range is tested before DaysInMonth is called, which keeps its table index in bounds.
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
  // Hours and minutes are required and seconds are optional: "8:30" leaves seconds at 0, while "8"
  // alone fails.
  if (parts < 2) return false;
  if (parts == 3 && pos < s.size() && s[pos] == '.') {
    ++pos;
    size_t start = pos;
    while (pos < s.size() && IsDigit(s[pos])) ++pos;
    // A fraction needs at least one digit after the point; its value is dropped.
    if (pos == start) return false;
  }
  while (pos < s.size() && IsSpace(s[pos])) ++pos;
  std::string suffix = Upper(s.substr(pos));
  // For any other suffix, pos stays in front of it, so the end check in ParseDateTime rejects the
  // text.
  if (suffix == "AM" || suffix == "PM") {
    if (v[0] < 1 || v[0] > 12) return false;
    // The remainder turns hour 12 into 0 first: 12 AM becomes 0, 12 PM becomes 12 and 3 PM becomes
    // 15.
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
  // Text with only a date is valid; the time fields then keep the values LocalDateTime starts
  // with.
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

LocalDateTime LocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // tm counts years from 1900 and months from 0, so 124 and 0 become January 2024.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace classic
