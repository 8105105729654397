#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/MawRun.h"
#include "support/TestWorld.h"

// Passed to the spawn so that the server inherits the test's environment.
extern char** environ;

namespace maw::test {

using GssRows = std::vector<std::vector<std::string>>;

// Rows of a query on an SQLite file, each column as text (none when the file cannot be read).
inline GssRows SqliteRows(const std::string& file, const std::string& sql) {
  sqlite3* db = nullptr;
  GssRows rows;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return rows;
  }
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::vector<std::string> row;
      for (int i = 0; i < sqlite3_column_count(st); ++i) {
        const unsigned char* t = sqlite3_column_text(st, i);
        row.push_back(t ? reinterpret_cast<const char*>(t) : "");
      }
      rows.push_back(row);
    }
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return rows;
}

// Statements on an SQLite file from outside the server; throws with SQLite's message.
inline void SqliteExec(const std::string& file, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  char* err = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
  std::string msg = err ? err : "";
  sqlite3_free(err);
  sqlite3_close(db);
  if (rc != SQLITE_OK) throw std::runtime_error(msg);
}

// The local server (build/maw-gss) on a free loopback port for one test, stopped with SIGTERM when the object
// goes. Its database is an SQLite file in a temporary folder unless `db` names another (then `reader` answers
// Rows); what it writes to stderr is kept for Log().
class GssProcess {
 public:
  using Reader = std::function<GssRows(const std::string& sql)>;

  explicit GssProcess(std::vector<std::string> extra = {}, std::string db = {}, Reader reader = {})
      : db_(db.empty() ? dir_.File("gss.db") : std::move(db)), reader_(std::move(reader)) {
    if (!reader_) reader_ = [file = db_](const std::string& sql) { return SqliteRows(file, sql); };
    std::vector<std::string> args = {std::string(MAW_BINARY_DIR) + "/maw-gss", "--port", "0", "--db", db_};
    args.insert(args.end(), extra.begin(), extra.end());
    int out[2];
    // Close-on-exec: a server spawned at the same time from another thread must not hold this pipe open.
    if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    posix_spawn_file_actions_addopen(&fa, 2, dir_.File("stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int spawned = posix_spawn(&pid_, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(out[1]);
    if (spawned != 0) {
      close(out[0]);
      throw std::runtime_error("spawn maw-gss");
    }
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    const std::string head = "maw-gss listening on ";
    if (line.rfind(head, 0) != 0) {
      Stop();
      throw std::runtime_error("maw-gss said: " + line + Log());
    }
    url_ = line.substr(head.size());
  }
  ~GssProcess() { Stop(); }
  GssProcess(const GssProcess&) = delete;
  GssProcess& operator=(const GssProcess&) = delete;

  // "http://127.0.0.1:PORT/"
  const std::string& url() const { return url_; }
  int port() const { return std::stoi(url_.substr(url_.rfind(':') + 1)); }
  pid_t pid() const { return pid_; }
  // Sends the signal and waits; the exit status as waitpid gives it (-1 once stopped before).
  int Stop(int sig = SIGTERM) {
    if (pid_ <= 0) return -1;
    kill(pid_, sig);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
    return status;
  }
  // What the server wrote to stderr so far.
  std::string Log() const { return ReadFile(dir_.File("stderr")); }

  // Rows of a query, each column as text.
  GssRows Rows(const std::string& sql) const { return reader_(sql); }
  std::vector<std::string> Queries() const {
    std::vector<std::string> out;
    for (auto& r : Rows("SELECT query FROM requests ORDER BY id")) out.push_back(r[0]);
    return out;
  }

 private:
  TempDir dir_;
  std::string db_;
  Reader reader_;
  std::string url_;
  pid_t pid_ = 0;
};

}  // namespace maw::test
