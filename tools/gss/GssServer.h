#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "BatchWriter.h"

namespace gss {

struct GssOptions {
  int port = 0;    // 0: any free port
  std::string db;  // sqlite:FILE, FILE or postgresql://...
  nlohmann::json config;  // what "gconfig" answers
  int64_t firstUid = 1;
  int delayMs = 0;       // every answer waits this long
  int status = 0;        // every answer has this status (0: the normal ones)
  bool badJson = false;  // every body is broken JSON
  BatchLimits batch;
  size_t maxWorkers = 512;  // connections served at once
  // Requests one connection may carry. 1 closes it after each answer, so a stop never waits for an idle client;
  // behind a load balancer more saves a connect per request (an idle one is closed after a second).
  int keepAlive = 1;
  // A folder served as static files beside /gss (the browser build's site), so that its page reaches the
  // server from its own origin; empty: none.
  std::string site;
};

// GET /gss?m=gconfig|login|rlevel|revent on 127.0.0.1 only. Every request is recorded as it came, faulted too
// (but for one whose text is not UTF-8, refused untouched), and answered only once its rows are stored.
class GssServer {
 public:
  // Opens the database and brings its schema up to date; throws std::runtime_error (no password in it).
  explicit GssServer(GssOptions options);
  ~GssServer();
  // Binds; returns the port (false with a message when it cannot, a port in use too).
  bool Bind(int& port, std::string& error);
  // Serves until Stop, then stores what is still queued.
  void Run();
  // Safe from another thread: stops taking connections, wakes delayed answers; requests already read are answered.
  // False while Run has not begun listening yet (call again: Run then ends at once or soon after).
  bool Stop();
  // The database as shown in messages (password masked) and its schema version.
  std::string database() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace gss
