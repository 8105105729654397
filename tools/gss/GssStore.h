#pragma once
#include <mutex>
#include <string>

struct sqlite3;

namespace gss {

// The server's records in SQLite: every request as it came (requests), the users it handed ids to, the level
// reports and the custom events. Safe to use from the server's worker threads.
class GssStore {
 public:
  // Throws std::runtime_error when the file cannot be opened or set up.
  GssStore(const std::string& path, int firstUid);
  ~GssStore();
  GssStore(const GssStore&) = delete;
  GssStore& operator=(const GssStore&) = delete;

  void RecordRequest(const std::string& m, const std::string& query);
  // A new user id for a login.
  int AddUser(const std::string& deviceData, const std::string& appId);
  void AddLevel(int uid, const std::string& levelId, const std::string& status, const std::string& appId);
  void AddEvent(int uid, const std::string& event, const std::string& appId);

 private:
  void Exec(const char* sql);
  std::mutex mutex_;
  sqlite3* db_ = nullptr;
  int firstUid_;
};

}  // namespace gss
