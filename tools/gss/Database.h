#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DbUrl.h"
#include "Records.h"

namespace gss {

struct Migration;

using Rows = std::vector<std::vector<std::string>>;

// One connection to the server's database. The schema is brought up to date when it opens; after that one thread
// at a time uses it.
class Database {
 public:
  // Opens and migrates; throws std::runtime_error (without the password) when it cannot. Logins get ids from
  // `firstUid` on when that is above what the database handed out before.
  static std::unique_ptr<Database> Open(const DbTarget& target, int64_t firstUid);
  virtual ~Database() = default;

  // Stores every row of `batch` in one transaction. `uids` receives a new user id per login, in batch order.
  virtual Stored Write(const std::vector<const Work*>& batch, std::vector<int64_t>& uids) = 0;
  // A query with text parameters ($1, $2... in order of appearance, on both backends), each value as text ("" for
  // NULL). Throws std::runtime_error.
  virtual Rows Query(const std::string& sql, const std::vector<std::string>& params = {}) = 0;
  // The version of the schema after opening.
  int schemaVersion() const { return version_; }
  // False while the connection to a database server is lost (a write tries to connect again).
  virtual bool available() const { return true; }
  // Why the last Write did not store (no password in it).
  const std::string& lastError() const { return lastError_; }

 protected:
  // The steps of a migration run, each backend its own way: all of them run under one lock that only one process
  // holds at a time, so processes starting together apply each migration once.
  virtual void LockSchema() = 0;
  virtual void UnlockSchema(bool applied) = 0;  // applied: false after a failure (what was begun is undone)
  virtual int StoredVersion() = 0;  // 0: no schema yet (or one from before versions were kept)
  virtual void Apply(const Migration& m) = 0;  // the migration and its version row, in one transaction
  // The next user id becomes `firstUid` when the sequence is below it; a sequence is never moved back.
  virtual void RaiseFirstUid(int64_t firstUid) = 0;
  // Brings the schema to the newest version; throws when the database's is newer than this program's.
  void Migrate(int64_t firstUid);
  std::string lastError_;

 private:
  int version_ = 0;
};

}  // namespace gss
