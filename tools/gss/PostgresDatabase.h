#pragma once
#include "Database.h"

struct pg_conn;
struct pg_result;

namespace gss {

// The records on a PostgreSQL server, through libpq. Any number of processes may share the database: user ids
// come from its sequence and the schema steps run under an advisory lock.
class PostgresDatabase : public Database {
 public:
  explicit PostgresDatabase(const DbTarget& target);
  ~PostgresDatabase() override;
  PostgresDatabase(const PostgresDatabase&) = delete;
  PostgresDatabase& operator=(const PostgresDatabase&) = delete;

  Stored Write(const std::vector<const Work*>& batch, std::vector<int64_t>& uids) override;
  Rows Query(const std::string& sql, const std::vector<std::string>& params) override;
  bool available() const override;

 protected:
  void LockSchema() override;
  void UnlockSchema(bool applied) override;
  int StoredVersion() override;
  void Apply(const Migration& m) override;
  void RaiseFirstUid(int64_t firstUid) override;

 private:
  void Connect();
  // A statement without results; throws with the server's message (secrets masked).
  void Exec(const std::string& sql, const std::vector<std::string>& params = {});
  std::runtime_error Failure(const std::string& what, pg_result* result);
  // One INSERT of many rows: `columns` values per row, taken in order from `values`.
  void InsertRows(const std::string& head, size_t columns, const std::vector<const std::string*>& values);
  void InsertBatch(const std::vector<const Work*>& batch, const std::vector<int64_t>& uids);

  DbTarget target_;
  pg_conn* conn_ = nullptr;
};

}  // namespace gss
