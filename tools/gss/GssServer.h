#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace gss {

struct GssOptions {
  int port = 0;  // 0: any free port
  std::string db;
  nlohmann::json config;  // what "gconfig" answers
  int firstUid = 1;
  int delayMs = 0;    // every answer waits this long
  int status = 0;     // every answer has this status (0: the normal ones)
  bool badJson = false;  // every body is broken JSON
};

// GET /gss?m=gconfig|login|rlevel|revent on 127.0.0.1 only. Every request is recorded as it came, faulted too.
class GssServer {
 public:
  explicit GssServer(GssOptions options);
  ~GssServer();
  // Binds; returns the port (false with a message when it cannot).
  bool Bind(int& port, std::string& error);
  // Serves until Stop.
  void Run();
  // Safe from another thread; ends Run and wakes delayed answers.
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace gss
