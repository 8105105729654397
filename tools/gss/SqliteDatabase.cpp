/*
 * Stores batches of requests in an SQLite file through one connection. Write takes the file's
 * write lock, reserves ids for the logins with NewUids, adds the rows with Insert and commits, so
 * a batch is stored whole or not at all. Insert reuses prepared statements kept by Cached, while
 * Query prepares and finalizes one per call. The schema methods work inside the transaction that
 * LockSchema opens and UnlockSchema ends.
 */
#include "SqliteDatabase.h"

#include <sqlite3.h>

#include <chrono>
#include <limits>
#include <thread>
#include <stdexcept>

#include "Migrations.h"

namespace gss {

namespace {

std::runtime_error Error(sqlite3* db, const std::string& what) {
  return std::runtime_error("sqlite: " + what + ": " + sqlite3_errmsg(db));
}

// SQLITE_TRANSIENT makes SQLite copy the text, so the string may go away before the statement
// runs. Indexes start at 1.
void Bind(sqlite3_stmt* st, int index, const std::string& text) {
  sqlite3_bind_text(st, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void Step(sqlite3* db, sqlite3_stmt* st) {
  int rc = sqlite3_step(st);
  if (rc != SQLITE_DONE && rc != SQLITE_ROW) throw Error(db, "write");
}

}  // namespace

SqliteDatabase::SqliteDatabase(const std::string& path) {
  int rc = sqlite3_open(path.c_str(), &db_);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db_, 5000);
    // Switching to the write-ahead log takes the file's exclusive lock, and a process that meets another one
    // switching is told "busy" at once, without the busy timeout: it tries again for as long.
    rc = SQLITE_BUSY;
    // 500 tries 10 ms apart wait about five seconds, matching the busy timeout above.
    for (int attempt = 0; attempt < 500 && rc == SQLITE_BUSY; ++attempt) {
      rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
      if (rc == SQLITE_BUSY) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  if (rc != SQLITE_OK) {
    // sqlite3_open usually leaves a handle even when it fails. The message is copied first because
    // closing the handle frees it.
    std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error("cannot open the database '" + path + "': " + msg);
  }
}

SqliteDatabase::~SqliteDatabase() {
  // Statements go before the connection: sqlite3_close refuses to close while one is unfinalized.
  // Finalizing a null slot does nothing.
  for (sqlite3_stmt* st : {insertRequest_, insertUser_, insertLevel_, insertEvent_}) sqlite3_finalize(st);
  sqlite3_close(db_);
}

void SqliteDatabase::Exec(const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    std::string msg = err ? err : sqlite3_errmsg(db_);
    sqlite3_free(err);
    throw std::runtime_error("sqlite: " + msg);
  }
}

// `sql` is read only while the slot is empty, so a slot must always be used with the same text.
// The reset is needed before new values can be bound to a statement that has already run.
sqlite3_stmt* SqliteDatabase::Cached(sqlite3_stmt*& slot, const char* sql) {
  if (!slot && sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &slot, nullptr) != SQLITE_OK)
    throw Error(db_, "prepare");
  sqlite3_reset(slot);
  sqlite3_clear_bindings(slot);
  return slot;
}

// The schema lock is the file's write lock, held from the version check to the last step.
void SqliteDatabase::LockSchema() {
  // IMMEDIATE takes the write lock now; a plain BEGIN would wait until the first write.
  Exec("BEGIN IMMEDIATE");
  Exec("CREATE TABLE IF NOT EXISTS schema_version(version INTEGER PRIMARY KEY, name TEXT NOT NULL, "
       "applied_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP)");
}

// All steps applied under the lock are kept or dropped together, unlike in PostgreSQL, where each
// commits alone.
void SqliteDatabase::UnlockSchema(bool applied) {
  if (applied) {
    Exec("COMMIT");
  } else {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
}

int SqliteDatabase::StoredVersion() {
  Rows r = Query("SELECT COALESCE(MAX(version), 0) FROM schema_version", {});
  return std::stoi(r.at(0).at(0));
}

// No BEGIN here: LockSchema has already opened the transaction, and SQLite does not nest them.
void SqliteDatabase::Apply(const Migration& m) {
  Exec(m.sqlite);
  Query("INSERT INTO schema_version(version, name) VALUES($1, $2)", {std::to_string(m.version), m.name});
}

// `last` is the last id handed out, so firstUid 100 stores 99 and the next login gets 100. A
// `last` of 150 stays as it is.
void SqliteDatabase::RaiseFirstUid(int64_t firstUid) {
  Query("UPDATE uid_sequence SET last = $1 WHERE last < $1", {std::to_string(firstUid - 1)});
}

Rows SqliteDatabase::Query(const std::string& sql, const std::vector<std::string>& params) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) throw Error(db_, "prepare");
  for (size_t i = 0; i < params.size(); ++i) {
    // SQLite treats "$1" as a name and numbers names by first appearance, so in a text where $2
    // comes before $1, $2 has index 1. The lookup by name keeps params[0] on $1; a text with plain
    // "?" falls back to position.
    int index = sqlite3_bind_parameter_index(st, ("$" + std::to_string(i + 1)).c_str());
    if (index == 0) index = static_cast<int>(i + 1);
    Bind(st, index, params[i]);
  }
  Rows rows;
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    std::vector<std::string> row;
    for (int c = 0; c < sqlite3_column_count(st); ++c) {
      // The text is fetched before its byte count, since the fetch may convert the value. A NULL
      // has a null pointer and zero bytes and becomes an empty string.
      const unsigned char* t = sqlite3_column_text(st, c);
      row.emplace_back(t ? reinterpret_cast<const char*>(t) : "", static_cast<size_t>(sqlite3_column_bytes(st, c)));
    }
    rows.push_back(std::move(row));
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) throw Error(db_, "query");
  return rows;
}

// Must run inside Write's transaction, so that no other connection reads the same `last`; a
// rollback gives the ids back. With `last` 41 and count 3 it yields 42, 43, 44 and stores 44.
void SqliteDatabase::NewUids(size_t count, std::vector<int64_t>& uids) {
  int64_t last = std::stoll(Query("SELECT last FROM uid_sequence", {}).at(0).at(0));
  // Compared by subtraction because last + count could itself overflow.
  if (last > std::numeric_limits<int64_t>::max() - static_cast<int64_t>(count))
    throw std::runtime_error("sqlite: the user ids are used up");
  for (size_t i = 1; i <= count; ++i) uids.push_back(last + static_cast<int64_t>(i));
  Query("UPDATE uid_sequence SET last = $1", {std::to_string(last + static_cast<int64_t>(count))});
}

// `uid` matters for a login only; a level or event row uses the uid sent in the request.
void SqliteDatabase::Insert(const Work& w, int64_t uid) {
  sqlite3_stmt* st = Cached(insertRequest_, "INSERT INTO requests(m, query, received_at) VALUES(?, ?, ?)");
  Bind(st, 1, w.m);
  Bind(st, 2, w.query);
  Bind(st, 3, w.receivedAt);
  Step(db_, st);
  if (w.user) {
    st = Cached(insertUser_, "INSERT INTO users(uid, device_data, app_id) VALUES(?, ?, ?)");
    sqlite3_bind_int64(st, 1, uid);
    Bind(st, 2, w.user->deviceData);
    Bind(st, 3, w.user->appId);
    Step(db_, st);
  }
  if (w.level) {
    st = Cached(insertLevel_, "INSERT INTO levels(uid, level_id, status, app_id, received_at) VALUES(?, ?, ?, ?, ?)");
    sqlite3_bind_int64(st, 1, w.level->uid);
    Bind(st, 2, w.level->levelId);
    Bind(st, 3, w.level->status);
    Bind(st, 4, w.level->appId);
    Bind(st, 5, w.receivedAt);
    Step(db_, st);
  }
  if (w.event) {
    st = Cached(insertEvent_, "INSERT INTO events(uid, event, app_id, received_at) VALUES(?, ?, ?, ?)");
    sqlite3_bind_int64(st, 1, w.event->uid);
    Bind(st, 2, w.event->event);
    Bind(st, 3, w.event->appId);
    Bind(st, 4, w.receivedAt);
    Step(db_, st);
  }
}

Stored SqliteDatabase::Write(const std::vector<const Work*>& batch, std::vector<int64_t>& uids) {
  uids.clear();
  try {
    // Kept apart from the block below because a failed BEGIN leaves no transaction to roll back.
    Exec("BEGIN IMMEDIATE");
  } catch (const std::exception& e) {
    lastError_ = e.what();
    return Stored::No;
  }
  try {
    size_t logins = 0;
    for (const Work* w : batch) logins += w->user ? 1 : 0;
    if (logins > 0) NewUids(logins, uids);
    size_t next = 0;
    // `next` advances on logins alone, so the ids follow batch order, as the caller gets them in
    // `uids`.
    for (const Work* w : batch) Insert(*w, w->user ? uids[next++] : 0);
    Exec("COMMIT");
    return Stored::Yes;
  } catch (const std::exception& e) {
    lastError_ = e.what();
    // A COMMIT that fails as busy leaves the transaction open, and the next batch's BEGIN would
    // then fail.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    uids.clear();
    return Stored::No;
  }
}

}  // namespace gss
