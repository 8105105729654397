#pragma once
#include <string>
#include <vector>

namespace gss {

// Where the server keeps its records: an SQLite file or a PostgreSQL server.
struct DbTarget {
  enum class Kind { Sqlite, Postgres };
  Kind kind = Kind::Sqlite;
  std::string location;  // the file, or the whole postgresql:// URL for libpq
  std::string shown;     // the value with any password masked, for messages
  std::vector<std::string> secrets;  // texts that never go into a message (the password, raw and decoded)
};

// "sqlite:FILE", a plain path (SQLite), or "postgresql://..." / "postgres://...". False with a message when the
// value is empty or names no file.
bool ParseDbUrl(const std::string& text, DbTarget& out, std::string& error);

// `text` with every secret of `target` replaced by "***".
std::string Redact(const DbTarget& target, std::string text);

}  // namespace gss
