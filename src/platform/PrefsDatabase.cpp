#include "platform/PrefsDatabase.h"

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <limits>
#include <optional>

namespace platform {

namespace {

// "MAWP": marks the file as this game's preferences store.
constexpr int kApplicationId = 0x4D415750;
// Must change together with the user_version in kCreateSchema, or Check would refuse the files
// this code has just created.
constexpr int kSchemaVersion = 1;

// One transaction, so an interrupted creation cannot leave a table without its marks, which Check
// would refuse at the next start. The value column has no declared type, so SQLite keeps integers,
// floats and texts as they were bound.
constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE prefs(key TEXT NOT NULL PRIMARY KEY, kind INTEGER NOT NULL, value);"
    "PRAGMA application_id = 1296127824;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
// Ties the decimal number written in the SQL to the constant.
static_assert(kApplicationId == 1296127824);

// The kind column holds the index of the value's alternative in PrefValue.
enum Kind : int { kInt = 0, kFloat = 1, kText = 2 };

// Owns a prepared statement and finalizes it on every way out of a scope. code() must be SQLITE_OK
// before get() is used; after a failed prepare the pointer is null, which finalize accepts.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { code_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(stmt_); }
  int code() const { return code_; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int code_;
};

std::string ColumnText(sqlite3_stmt* st, int col) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
  // Asked after the text, so it is the length of that UTF-8 form. Copying by length keeps zero
  // bytes inside the text.
  int bytes = sqlite3_column_bytes(st, col);
  return text ? std::string(text, static_cast<size_t>(bytes)) : std::string();
}

// The value of a row into out; false when the stored value does not fit the row's kind. (An out parameter rather
// than an optional variant: GCC 12 reports a false "maybe uninitialized" on the moved optional under -O2.)
bool ReadValue(sqlite3_stmt* st, PrefValue& out) {
  // Read before any column is fetched as text, since a conversion would make the reported type
  // unreliable.
  int type = sqlite3_column_type(st, 2);
  switch (sqlite3_column_int(st, 1)) {
    case kInt: {
      if (type != SQLITE_INTEGER) return false;
      sqlite3_int64 v = sqlite3_column_int64(st, 2);
      // SQLite integers have 64 bits; a value outside int makes the row invalid instead of being
      // cut short.
      if (v < INT_MIN || v > INT_MAX) return false;
      out.emplace<kInt>(static_cast<int>(v));
      return true;
    }
    case kFloat:
      // SQLite turns NaN into NULL on the way in.
      if (type == SQLITE_NULL) {
        out.emplace<kFloat>(std::numeric_limits<float>::quiet_NaN());
        return true;
      }
      if (type != SQLITE_FLOAT) return false;
      out.emplace<kFloat>(static_cast<float>(sqlite3_column_double(st, 2)));
      return true;
    case kText:
      if (type != SQLITE_TEXT) return false;
      out.emplace<kText>(ColumnText(st, 2));
      return true;
    default:
      return false;
  }
}

int BindValue(sqlite3_stmt* st, int index, const PrefValue& value) {
  switch (value.index()) {
    case kInt: return sqlite3_bind_int(st, index, std::get<kInt>(value));
    // Every finite float fits a double exactly, so the cast back in ReadValue gives the same
    // number.
    case kFloat: return sqlite3_bind_double(st, index, static_cast<double>(std::get<kFloat>(value)));
    default: {
      const std::string& s = std::get<kText>(value);
      // SQLITE_STATIC makes no copy, so the string must stay alive and unchanged until the step is
      // done; Commit binds strings from its own arguments. An empty string still has a non-null
      // data(), so it is stored as empty text, not NULL.
      return sqlite3_bind_text64(st, index, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
  }
}

int BindKey(sqlite3_stmt* st, std::string_view key) {
  return sqlite3_bind_text64(st, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Runs a statement that yields at most one integer.
int QueryInt(sqlite3* db, const char* sql, int& out) {
  Statement st(db, sql);
  if (st.code() != SQLITE_OK) return st.code();
  int rc = sqlite3_step(st.get());
  if (rc == SQLITE_ROW) {
    out = sqlite3_column_int(st.get(), 0);
    return SQLITE_OK;
  }
  // No row at all also counts as success and leaves out as the caller set it.
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool HasExpectedColumns(sqlite3* db) {
  static const char* const kColumns[] = {"key", "kind", "value"};
  Statement st(db, "PRAGMA table_info(prefs)");
  if (st.code() != SQLITE_OK) return false;
  size_t n = 0;
  while (sqlite3_step(st.get()) == SQLITE_ROW) {
    // The count is tested before it indexes the array, so a table with a fourth column fails here;
    // one with too few fails at the end.
    if (n >= std::size(kColumns) || ColumnText(st.get(), 1) != kColumns[n]) return false;
    ++n;
  }
  return n == std::size(kColumns);
}

}  // namespace

PrefsDatabase::~PrefsDatabase() { Close(); }

void PrefsDatabase::Close() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

PrefsDatabase::OpenResult PrefsDatabase::Classify(int code, std::string& error) const {
  // A message already set is kept. Otherwise it must be taken before the handle is closed or used
  // again.
  if (error.empty()) error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
  // Extended codes carry detail above the low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
  int primary = code & 0xff;
  return (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) ? OpenResult::Unreadable : OpenResult::Failed;
}

PrefsDatabase::OpenResult PrefsDatabase::Open(const std::string& path, PrefMap& out, std::string& error) {
  Close();
  error.clear();
  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  OpenResult result = OpenResult::Ok;
  if (rc != SQLITE_OK) {
    result = Classify(rc, error);
  } else {
    sqlite3_busy_timeout(db_, 2000);
    // A commit has reached the disk when it returns, not only the page cache. EXTRA, not FULL: the rollback
    // journal's deletion is the commit, and only EXTRA syncs the folder after it; under FULL a power cut right
    // after a save can bring the journal back and roll the save back (the power-cut test shows it).
    rc = sqlite3_exec(db_, "PRAGMA synchronous = EXTRA", nullptr, nullptr, nullptr);
    result = rc != SQLITE_OK ? Classify(rc, error) : Check(error);
    if (result == OpenResult::Ok) result = Load(out, error);
    // SQLite opens a file it may not write (write-protected, or a header whose write version is one it does not
    // know) read-only without a word, and refuses every save after that: known now, not at the first save.
    if (result == OpenResult::Ok && sqlite3_db_readonly(db_, "main") != 0) {
      error = "the file can be read but not written";
      result = OpenResult::ReadOnly;
    }
  }
  if (result != OpenResult::Ok) Close();
  return result;
}

PrefsDatabase::OpenResult PrefsDatabase::Check(std::string& error) {
  // The first read of the file: garbage and damaged headers show up here.
  int objects = 0;
  int rc = QueryInt(db_, "SELECT count(*) FROM sqlite_schema", objects);
  if (rc != SQLITE_OK) return Classify(rc, error);
  // Before anything is written into it: a damaged file without tables would take the store's rows now and
  // fail this check at the next start, losing them.
  if (OpenResult r = CheckIntegrity(error); r != OpenResult::Ok) return r;
  // No objects means a new or empty file, which becomes a store. A file with other tables is never
  // given the schema; it has to pass the checks below.
  if (objects == 0) {
    rc = sqlite3_exec(db_, kCreateSchema, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return OpenResult::Ok;
    // Classified before the rollback, which would replace SQLite's message.
    OpenResult r = Classify(rc, error);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return r;
  }
  int appId = 0;
  int version = 0;
  if ((rc = QueryInt(db_, "PRAGMA application_id", appId)) != SQLITE_OK) return Classify(rc, error);
  if ((rc = QueryInt(db_, "PRAGMA user_version", version)) != SQLITE_OK) return Classify(rc, error);
  if (appId != kApplicationId || version != kSchemaVersion || !HasExpectedColumns(db_)) {
    error = "not a preferences store of this version (unknown schema)";
    return OpenResult::Unreadable;
  }
  return OpenResult::Ok;
}

PrefsDatabase::OpenResult PrefsDatabase::CheckIntegrity(std::string& error) {
  // The argument 1 stops at the first problem; a sound file yields the single row "ok".
  Statement st(db_, "PRAGMA integrity_check(1)");
  if (st.code() != SQLITE_OK) return Classify(st.code(), error);
  int rc = sqlite3_step(st.get());
  if (rc != SQLITE_ROW) return Classify(rc, error);
  std::string verdict = ColumnText(st.get(), 0);
  if (verdict != "ok") {
    for (char& ch : verdict) {
      // Keeps the message on one line for the log.
      if (ch == '\n') ch = ' ';
    }
    error = "integrity check failed: " + verdict;
    return OpenResult::Unreadable;
  }
  return OpenResult::Ok;
}

PrefsDatabase::OpenResult PrefsDatabase::Load(PrefMap& out, std::string& error) {
  Statement st(db_, "SELECT key, kind, value FROM prefs");
  if (st.code() != SQLITE_OK) return Classify(st.code(), error);
  // Rows are gathered apart and handed over only after SQLITE_DONE, so a bad row or a read error
  // leaves the caller's map untouched.
  PrefMap rows;
  int rc;
  while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    PrefValue value;
    if (sqlite3_column_type(st.get(), 0) != SQLITE_TEXT || !ReadValue(st.get(), value)) {
      error = "a row does not hold a text key and a value of its kind";
      return OpenResult::Unreadable;
    }
    rows.insert_or_assign(ColumnText(st.get(), 0), std::move(value));
  }
  if (rc != SQLITE_DONE) return Classify(rc, error);
  out = std::move(rows);
  return OpenResult::Ok;
}

// Brings the rows of the given keys in line with values: a key found there is inserted or updated,
// any other is deleted. With clearAll the table is emptied first, inside the same transaction.
bool PrefsDatabase::Commit(bool clearAll, const std::set<std::string, std::less<>>& keys, const PrefMap& values,
                           std::string& error) {
  error.clear();
  if (!db_) {
    error = "the store has no file";
    return false;
  }
  // Takes the message before rolling back, for the same reason as in Check. If BEGIN itself failed
  // there is nothing to roll back, and the error of that ROLLBACK is ignored.
  auto fail = [&](int rc) {
    error = sqlite3_errmsg(db_);
    if (error.empty()) error = sqlite3_errstr(rc);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  };
  // Takes the write lock at once, so a busy file fails here rather than halfway through the
  // changes.
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  if (clearAll && (rc = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr)) != SQLITE_OK) {
    return fail(rc);
  }
  {
    // Both statements are prepared once and reused for each key; the enclosing block finalizes
    // them before COMMIT.
    Statement upsert(db_,
                     "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                     "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    Statement erase(db_, "DELETE FROM prefs WHERE key = ?1");
    if (upsert.code() != SQLITE_OK) return fail(upsert.code());
    if (erase.code() != SQLITE_OK) return fail(erase.code());
    for (const std::string& key : keys) {
      auto it = values.find(key);
      if (it == values.end() && clearAll) continue;  // already gone with every other row
      sqlite3_stmt* st = it != values.end() ? upsert.get() : erase.get();
      // A statement that has been stepped must be reset before SQLite accepts new bindings.
      sqlite3_reset(st);
      rc = BindKey(st, key);
      if (rc == SQLITE_OK && it != values.end()) {
        rc = sqlite3_bind_int(st, 2, static_cast<int>(it->second.index()));
        if (rc == SQLITE_OK) rc = BindValue(st, 3, it->second);
      }
      if (rc == SQLITE_OK) rc = sqlite3_step(st);
      // A failed bind skips the step and lands here too, since its code is not SQLITE_DONE.
      if (rc != SQLITE_DONE) return fail(rc);
    }
  }
  rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  // A COMMIT that fails, for example as busy, can leave the transaction open, so it needs the
  // rollback as well.
  if (rc != SQLITE_OK) return fail(rc);
  return true;
}

bool PrefsDatabase::ReadCommitted(std::string_view key, PrefValue& out) const {
  if (!db_) return false;
  Statement st(db_, "SELECT key, kind, value FROM prefs WHERE key = ?1");
  if (st.code() != SQLITE_OK) return false;
  if (BindKey(st.get(), key) != SQLITE_OK) return false;
  return sqlite3_step(st.get()) == SQLITE_ROW && ReadValue(st.get(), out);
}

}  // namespace platform
