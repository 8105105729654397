#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace httplib {
class Client;
}

namespace gssload {

// What the server acknowledged (answered 200 with its success body), row by row as the database should hold it.
struct Acked {
  std::vector<std::string> users, levels, events;  // RowKey of each
};

// One text of a stored row's values, the same for what was sent and what is read back.
std::string RowKey(const std::vector<std::string>& values);

// Form encoding as the game does it: space as "+", every other byte but letters, digits and "-_.~" as %XX.
std::string FormEncode(const std::string& text);

// The configuration answers of every player: all must be the same text.
class ConfigWitness {
 public:
  // False when `body` differs from the first one seen.
  bool Same(const std::string& body);

 private:
  std::mutex mutex_;
  std::string first_;
  bool seen_ = false;
};

struct PlayerPlan {
  int id = 0;
  std::vector<std::string> urls;  // the player's own first, then the others (taken when it refuses connections)
  std::string appId;              // the run's tag: every row of this run carries it
  std::chrono::steady_clock::time_point deadline;
  long loops = 0;  // 0: until the deadline
};

// A simulated player: login, configuration, a level's start and end report and three events, over and over.
class Player {
 public:
  Player(PlayerPlan plan, ConfigWitness& witness);
  ~Player();
  Player(Player&&) noexcept;
  void Run();

  uint64_t requests = 0, errors = 0;
  std::vector<float> latencyMs;
  Acked acked;

 private:
  // One GET of "gss?" + query with the common suffix; true with the body when answered 200.
  bool Get(const std::string& query, int64_t uid, std::string& body);
  bool Report(const std::string& query, int64_t uid);
  void Loop(long n);

  PlayerPlan plan_;
  ConfigWitness& witness_;
  size_t current_ = 0;  // index into plan_.urls
  // A client per URL, its connection kept alive between requests, and the path before "gss?".
  std::vector<std::unique_ptr<httplib::Client>> clients_;
  std::vector<std::string> paths_;
};

}  // namespace gssload
