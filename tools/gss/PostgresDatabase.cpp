/*
 * Stores batches of requests over one libpq connection and applies schema steps under a lock
 * shared with other processes. Write runs a batch as one transaction: it draws ids for the logins,
 * InsertBatch sorts the values by table, InsertRows sends them as many-row INSERTs, and the result
 * of COMMIT decides the answer. The helpers throw on a failed statement; Write catches that, keeps
 * the text in lastError_ and answers Stored::No. StoredVersion and Apply need the table that
 * LockSchema creates, and the lock belongs to the session, so all of them must use the same
 * connection.
 */
#include "PostgresDatabase.h"

#include <libpq-fe.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <stdexcept>

#include "Migrations.h"

namespace gss {

namespace {

// The advisory lock that orders schema steps among processes ("maw-gss" in ASCII).
const char* kSchemaLock = "SELECT pg_advisory_lock(120936721920883)";
// The key must equal the one in kSchemaLock. A lock not released this way lasts until the session
// ends.
const char* kSchemaUnlock = "SELECT pg_advisory_unlock(120936721920883)";
// Parameters per statement, well under the protocol's 65,535.
constexpr size_t kMaxParams = 30000;

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// A null result, as libpq gives when it is out of memory or cannot send, reads as
// PGRES_FATAL_ERROR and so counts as a failure.
bool Ok(const PGresult* r) {
  ExecStatusType s = PQresultStatus(r);
  return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
}

// libpq's messages end in a line break.
std::string Trimmed(std::string msg) {
  while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
  return msg;
}

}  // namespace

PostgresDatabase::PostgresDatabase(const DbTarget& target) : target_(target) { Connect(); }

PostgresDatabase::~PostgresDatabase() { PQfinish(conn_); }

bool PostgresDatabase::available() const { return PQstatus(conn_) == CONNECTION_OK; }

void PostgresDatabase::Connect() {
  // Our defaults first: what the URL itself says wins. A statement that waits past ten seconds is given up, so a
  // stuck database answers "not stored" instead of holding every request.
  const char* keys[] = {"connect_timeout", "application_name", "options", "dbname", nullptr};
  const char* values[] = {"5", "maw-gss", "-c statement_timeout=10000", target_.location.c_str(), nullptr};
  PQfinish(conn_);
  // The final 1 lets libpq expand dbname as a connection URL. A later keyword overrides an earlier
  // one, so dbname has to stay last.
  conn_ = PQconnectdbParams(keys, values, 1);
  if (PQstatus(conn_) != CONNECTION_OK) {
    std::string msg = Trimmed(conn_ ? PQerrorMessage(conn_) : "out of memory");
    throw std::runtime_error(Redact(target_, "cannot connect to " + target_.shown + ": " + msg));
  }
  // The server's notices ("already exists, skipping") are not ours to print.
  PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
}

// Without a result the connection's own message is used, which covers statements that never
// reached the server.
std::runtime_error PostgresDatabase::Failure(const std::string& what, PGresult* result) {
  std::string msg = Trimmed(result ? PQresultErrorMessage(result) : PQerrorMessage(conn_));
  return std::runtime_error(Redact(target_, "postgresql: " + what + ": " + msg));
}

// Parameters go as text and the server infers their types, hence casts such as $1::int in the SQL.
// The pointers borrow from `params` for the length of the call. A NULL column comes back as an
// empty string.
Rows PostgresDatabase::Query(const std::string& sql, const std::vector<std::string>& params) {
  std::vector<const char*> values;
  for (const std::string& p : params) values.push_back(p.c_str());
  Result r(PQexecParams(conn_, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0),
           &PQclear);
  if (!Ok(r.get())) throw Failure("query", r.get());
  Rows rows;
  for (int i = 0; i < PQntuples(r.get()); ++i) {
    std::vector<std::string> row;
    for (int c = 0; c < PQnfields(r.get()); ++c)
      row.emplace_back(PQgetvalue(r.get(), i, c), static_cast<size_t>(PQgetlength(r.get(), i, c)));
    rows.push_back(std::move(row));
  }
  return rows;
}

void PostgresDatabase::Exec(const std::string& sql, const std::vector<std::string>& params) {
  if (params.empty()) {
    // Several statements in one text (a migration) go through the simple protocol.
    Result r(PQexec(conn_, sql.c_str()), &PQclear);
    if (!Ok(r.get())) throw Failure("statement", r.get());
    return;
  }
  Query(sql, params);
}

void PostgresDatabase::LockSchema() {
  Exec(kSchemaLock);
  Exec("CREATE TABLE IF NOT EXISTS schema_version(version INTEGER PRIMARY KEY, name TEXT NOT NULL, "
       "applied_at TIMESTAMPTZ NOT NULL DEFAULT now())");
}

// The flag changes nothing here: Apply commits or rolls back by itself, so no transaction is left
// to settle.
void PostgresDatabase::UnlockSchema(bool) {
  Result r(PQexec(conn_, kSchemaUnlock), &PQclear);
}

int PostgresDatabase::StoredVersion() {
  return std::stoi(Query("SELECT COALESCE(MAX(version), 0) FROM schema_version", {}).at(0).at(0));
}

// The step and its schema_version row commit together, so a step that fails leaves neither behind.
void PostgresDatabase::Apply(const Migration& m) {
  Exec("BEGIN");
  try {
    Exec(m.postgres);
    Exec("INSERT INTO schema_version(version, name) VALUES($1, $2)", {std::to_string(m.version), m.name});
    Exec("COMMIT");
  } catch (...) {
    // Until it is rolled back, a failed transaction makes the session refuse further statements.
    Result r(PQexec(conn_, "ROLLBACK"), &PQclear);
    throw;
  }
}

// Moves the sequence forward, never back. Once is_called is true the next id counts as last_value
// + 1, otherwise it is last_value itself. With firstUid 100, a called last_value of 98 is raised
// and one of 99 is left alone; the `false` makes the next nextval return exactly 100.
void PostgresDatabase::RaiseFirstUid(int64_t firstUid) {
  Query("SELECT setval('users_uid_seq', $1, false) FROM users_uid_seq "
        "WHERE CASE WHEN is_called THEN last_value < $1::bigint - 1 ELSE last_value < $1::bigint END",
        {std::to_string(firstUid)});
}

// The size of `values` must be a multiple of `columns`. With 3 columns a statement holds 30000 / 3
// = 10000 rows, so 25000 rows go out as 10000, 10000 and 5000. Empty `values` send nothing.
void PostgresDatabase::InsertRows(const std::string& head, size_t columns, const std::vector<const std::string*>& values) {
  size_t rowsPerStatement = kMaxParams / columns;
  for (size_t first = 0; first * columns < values.size(); first += rowsPerStatement) {
    size_t rows = std::min(rowsPerStatement, values.size() / columns - first);
    std::string sql = head + " VALUES ";
    std::vector<const char*> params;
    for (size_t r = 0; r < rows; ++r) {
      sql += r ? ",(" : "(";
      for (size_t c = 0; c < columns; ++c) {
        params.push_back(values[(first + r) * columns + c]->c_str());
        // The parameter is pushed first, so the new size is its 1-based number: two rows of three
        // give ($1,$2,$3),($4,$5,$6).
        sql += (c ? ",$" : "$") + std::to_string(params.size());
      }
      sql += ")";
    }
    Result res(PQexecParams(conn_, sql.c_str(), static_cast<int>(params.size()), nullptr, params.data(), nullptr,
                            nullptr, 0),
               &PQclear);
    if (!Ok(res.get())) throw Failure("insert", res.get());
  }
}

// `uids` holds one id per login, in batch order. The lists hold pointers into the batch and into
// uidTexts; a deque keeps its elements in place on push_back, where a growing vector would move
// them and leave the pointers dangling.
void PostgresDatabase::InsertBatch(const std::vector<const Work*>& batch, const std::vector<int64_t>& uids) {
  std::deque<std::string> uidTexts;  // every uid as text, at a fixed address while the statements run
  std::vector<const std::string*> requests, users, levels, events;
  size_t nextUid = 0;
  for (const Work* w : batch) {
    requests.insert(requests.end(), {&w->m, &w->query, &w->receivedAt});
    if (w->user) {
      uidTexts.push_back(std::to_string(uids[nextUid++]));
      users.insert(users.end(), {&uidTexts.back(), &w->user->deviceData, &w->user->appId});
    }
    if (w->level) {
      uidTexts.push_back(std::to_string(w->level->uid));
      levels.insert(levels.end(), {&uidTexts.back(), &w->level->levelId, &w->level->status, &w->level->appId,
                                   &w->receivedAt});
    }
    if (w->event) {
      uidTexts.push_back(std::to_string(w->event->uid));
      events.insert(events.end(), {&uidTexts.back(), &w->event->event, &w->event->appId, &w->receivedAt});
    }
  }
  InsertRows("INSERT INTO requests(m, query, received_at)", 3, requests);
  if (!users.empty()) InsertRows("INSERT INTO users(uid, device_data, app_id)", 3, users);
  if (!levels.empty()) InsertRows("INSERT INTO levels(uid, level_id, status, app_id, received_at)", 5, levels);
  if (!events.empty()) InsertRows("INSERT INTO events(uid, event, app_id, received_at)", 4, events);
}

Stored PostgresDatabase::Write(const std::vector<const Work*>& batch, std::vector<int64_t>& uids) {
  uids.clear();
  // A lost connection is retried once per batch. If that fails too, BEGIN throws and the batch is
  // answered as not stored.
  if (PQstatus(conn_) != CONNECTION_OK) PQreset(conn_);
  try {
    size_t logins = 0;
    for (const Work* w : batch) logins += w->user ? 1 : 0;
    Exec("BEGIN");
    if (logins > 0) {
      // One nextval per login. A sequence is not rolled back, so a failed batch leaves a gap in
      // the ids, and they need not be consecutive when other processes draw too.
      for (const auto& row : Query("SELECT nextval('users_uid_seq') FROM generate_series(1, $1::int)",
                                   {std::to_string(logins)}))
        uids.push_back(std::stoll(row.at(0)));
    }
    InsertBatch(batch, uids);
  } catch (const std::exception& e) {
    lastError_ = e.what();
    Result r(PQexec(conn_, "ROLLBACK"), &PQclear);
    uids.clear();
    return Stored::No;
  }
  Result r(PQexec(conn_, "COMMIT"), &PQclear);
  // COMMIT on a failed transaction still reports success but carries the tag "ROLLBACK", so the
  // tag is checked as well as the status.
  if (PQresultStatus(r.get()) == PGRES_COMMAND_OK && std::string(PQcmdStatus(r.get())) == "COMMIT") return Stored::Yes;
  lastError_ = Failure("commit", r.get()).what();
  uids.clear();
  // A commit that failed on a live connection was rolled back; on a lost one its outcome is not known.
  return PQstatus(conn_) == CONNECTION_OK ? Stored::No : Stored::Unknown;
}

}  // namespace gss
