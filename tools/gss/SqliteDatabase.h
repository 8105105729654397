#pragma once
#include "Database.h"

struct sqlite3;
struct sqlite3_stmt;

namespace gss {

// The records in one SQLite file (write-ahead log: readers never wait for the writer). Several processes may
// share the file; the file's write lock orders them.
class SqliteDatabase : public Database {
 public:
  explicit SqliteDatabase(const std::string& path);
  ~SqliteDatabase() override;
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  Stored Write(const std::vector<const Work*>& batch, std::vector<int64_t>& uids) override;
  Rows Query(const std::string& sql, const std::vector<std::string>& params) override;

 protected:
  void LockSchema() override;
  void UnlockSchema(bool applied) override;
  int StoredVersion() override;
  void Apply(const Migration& m) override;
  void RaiseFirstUid(int64_t firstUid) override;

 private:
  void Exec(const char* sql);
  // A statement prepared once and kept; reset before each use.
  sqlite3_stmt* Cached(sqlite3_stmt*& slot, const char* sql);
  void Insert(const Work& w, int64_t uid);
  void NewUids(size_t count, std::vector<int64_t>& uids);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* insertRequest_ = nullptr;
  sqlite3_stmt* insertUser_ = nullptr;
  sqlite3_stmt* insertLevel_ = nullptr;
  sqlite3_stmt* insertEvent_ = nullptr;
};

}  // namespace gss
