/*
 * Runs the real server as a child process for one test and reads back what it stored. The
 * constructor returns only after the server has printed its address, so url() can be used at once.
 * Rows and Queries then look into the server's database file through their own connection.
 */
#pragma once
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/TestWorld.h"

// Passed to the spawn so that the server inherits the test's environment.
extern char** environ;

namespace maw::test {

// The local server (build/maw-gss) on a free loopback port for one test, with its database in a temporary
// folder; stopped with SIGTERM when the object goes.
class GssProcess {
 public:
  explicit GssProcess(std::vector<std::string> extra = {}) {
    db_ = dir_.File("gss.db");
    // Port 0 lets the system pick a free one, so the real port is known only from the line the
    // server prints.
    std::vector<std::string> args = {std::string(MAW_BINARY_DIR) + "/maw-gss", "--port", "0", "--db", db_};
    args.insert(args.end(), extra.begin(), extra.end());
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which must not change or go before the spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &fa, nullptr, argv.data(), environ) != 0) throw std::runtime_error("spawn maw-gss");
    posix_spawn_file_actions_destroy(&fa);
    // With the parent's write end still open, a server that died silently would never give the
    // read loop its end of file.
    close(out[1]);
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    const std::string head = "maw-gss listening on ";
    if (line.rfind(head, 0) != 0) throw std::runtime_error("maw-gss said: " + line);
    url_ = line.substr(head.size());
  }
  // Waiting reaps the child and makes sure it is gone before the members, and with them the
  // temporary folder, are destroyed.
  ~GssProcess() {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  // "http://127.0.0.1:PORT/"
  const std::string& url() const { return url_; }

  // Rows of a query, each column as text.
  std::vector<std::vector<std::string>> Rows(const std::string& sql) const {
    sqlite3* db = nullptr;
    std::vector<std::vector<std::string>> rows;
    if (sqlite3_open_v2(db_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      // SQLite can hand out a handle even when opening fails, and it must be closed too.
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
    // After a query that does not compile st is still null, which finalize accepts.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
  }
  std::vector<std::string> Queries() const {
    std::vector<std::string> out;
    for (auto& r : Rows("SELECT query FROM requests ORDER BY id")) out.push_back(r[0]);
    return out;
  }

 private:
  TempDir dir_;
  std::string db_;
  std::string url_;
  pid_t pid_ = 0;
};

}  // namespace maw::test
