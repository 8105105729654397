#include "DbUrl.h"

#include <cctype>

namespace gss {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string PercentDecode(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 && HexValue(s[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

void AddSecret(DbTarget& t, const std::string& raw) {
  if (raw.empty()) return;
  t.secrets.push_back(raw);
  std::string decoded = PercentDecode(raw);
  if (decoded != raw && !decoded.empty()) t.secrets.push_back(decoded);
}

// The password of "scheme://user:password@host/..." and of a "password=" query parameter, masked in `shown`.
void FindSecrets(DbTarget& t) {
  const std::string& url = t.location;
  size_t authority = url.find("://") + 3;
  size_t end = url.find_first_of("/?", authority);
  size_t at = url.rfind('@', end == std::string::npos ? url.size() : end);
  t.shown = url;
  if (at != std::string::npos && at >= authority) {
    size_t colon = url.find(':', authority);
    if (colon != std::string::npos && colon < at) {
      AddSecret(t, url.substr(colon + 1, at - colon - 1));
      t.shown = url.substr(0, colon + 1) + "***" + url.substr(at);
    }
  }
  size_t q = t.shown.find('?');
  while (q != std::string::npos) {
    size_t key = q + 1;
    size_t next = t.shown.find('&', key);
    size_t valueEnd = next == std::string::npos ? t.shown.size() : next;
    if (t.shown.compare(key, 9, "password=") == 0 && key + 9 <= valueEnd) {
      AddSecret(t, t.shown.substr(key + 9, valueEnd - key - 9));
      t.shown = t.shown.substr(0, key + 9) + "***" + t.shown.substr(valueEnd);
      next = t.shown.find('&', key);
    }
    q = next;
  }
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

bool ParseDbUrl(const std::string& text, DbTarget& out, std::string& error) {
  out = DbTarget{};
  if (StartsWith(text, "postgresql://") || StartsWith(text, "postgres://")) {
    out.kind = DbTarget::Kind::Postgres;
    out.location = text;
    FindSecrets(out);
    return true;
  }
  out.kind = DbTarget::Kind::Sqlite;
  out.location = StartsWith(text, "sqlite:") ? text.substr(7) : text;
  out.shown = out.location;
  if (out.location.empty()) {
    error = "--db takes sqlite:FILE, a file or a postgresql:// URL";
    return false;
  }
  return true;
}

std::string Redact(const DbTarget& target, std::string text) {
  for (const std::string& s : target.secrets) {
    for (size_t at = text.find(s); at != std::string::npos; at = text.find(s, at + 3)) text.replace(at, s.size(), "***");
  }
  return text;
}

}  // namespace gss
