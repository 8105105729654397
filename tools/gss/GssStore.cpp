/*
 * Keeps the server's records in four SQLite tables over a single connection. The constructor opens
 * the file and creates missing tables, so an existing database is carried on with. The public
 * methods each take the mutex and then insert through the free function Run, which turns SQLite
 * errors into std::runtime_error. AddUser also reads before it inserts, and holds the lock across
 * both.
 */
#include "GssStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace gss {

namespace {
// One statement with text parameters bound in order (values never become part of the SQL).
void Run(sqlite3* db, const char* sql, const std::vector<std::string>& texts) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
    throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(db));
  // SQLite numbers parameters from 1, hence i + 1. SQLITE_TRANSIENT makes SQLite take its own copy
  // of the text.
  for (size_t i = 0; i < texts.size(); ++i)
    sqlite3_bind_text(st, static_cast<int>(i + 1), texts[i].c_str(), static_cast<int>(texts[i].size()), SQLITE_TRANSIENT);
  int rc = sqlite3_step(st);
  sqlite3_finalize(st);
  // Checked after finalize so that a failed step does not leak the statement. A statement that
  // yields a row would also count as an error, so this suits inserts, not queries.
  if (rc != SQLITE_DONE) throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(db));
}
}  // namespace

GssStore::GssStore(const std::string& path, int firstUid) : firstUid_(firstUid) {
  if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
    // A failed open can still hand back a handle. Its message has to be copied before the close,
    // and it must be closed all the same.
    std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error("cannot open the database '" + path + "': " + msg);
  }
  // Waits up to two seconds for a lock held by another connection before reporting busy.
  sqlite3_busy_timeout(db_, 2000);
  Exec("CREATE TABLE IF NOT EXISTS requests(id INTEGER PRIMARY KEY AUTOINCREMENT, m TEXT, query TEXT)");
  Exec("CREATE TABLE IF NOT EXISTS users(uid INTEGER PRIMARY KEY, device_data TEXT, app_id TEXT)");
  Exec("CREATE TABLE IF NOT EXISTS levels(id INTEGER PRIMARY KEY AUTOINCREMENT, uid INTEGER, level_id TEXT, "
       "status TEXT, app_id TEXT)");
  Exec("CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY AUTOINCREMENT, uid INTEGER, event TEXT, "
       "app_id TEXT)");
}

GssStore::~GssStore() { sqlite3_close(db_); }

void GssStore::Exec(const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    std::string msg = err ? err : "unknown error";
    sqlite3_free(err);
    throw std::runtime_error("sqlite: " + msg);
  }
}

void GssStore::RecordRequest(const std::string& m, const std::string& query) {
  std::lock_guard<std::mutex> lock(mutex_);
  Run(db_, "INSERT INTO requests(m, query) VALUES(?, ?)", {m, query});
}

// The new id is one above the highest stored, but at least firstUid_. With firstUid_ 100 an empty
// table gives 100 and then 101; a table whose highest uid is 250 gives 251.
int GssStore::AddUser(const std::string& deviceData, const std::string& appId) {
  std::lock_guard<std::mutex> lock(mutex_);
  sqlite3_stmt* st = nullptr;
  int uid = firstUid_;
  // MAX over an empty table still returns one row, holding NULL, so the column type has to be
  // tested too.
  if (sqlite3_prepare_v2(db_, "SELECT MAX(uid) FROM users", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL) {
    uid = std::max(uid, sqlite3_column_int(st, 0) + 1);
  }
  sqlite3_finalize(st);
  // The uid is bound as text; the column's INTEGER affinity stores it as a number, so MAX compares
  // by value.
  Run(db_, "INSERT INTO users(uid, device_data, app_id) VALUES(?, ?, ?)", {std::to_string(uid), deviceData, appId});
  return uid;
}

void GssStore::AddLevel(int uid, const std::string& levelId, const std::string& status, const std::string& appId) {
  std::lock_guard<std::mutex> lock(mutex_);
  Run(db_, "INSERT INTO levels(uid, level_id, status, app_id) VALUES(?, ?, ?, ?)",
      {std::to_string(uid), levelId, status, appId});
}

void GssStore::AddEvent(int uid, const std::string& event, const std::string& appId) {
  std::lock_guard<std::mutex> lock(mutex_);
  Run(db_, "INSERT INTO events(uid, event, app_id) VALUES(?, ?, ?)", {std::to_string(uid), event, appId});
}

}  // namespace gss
