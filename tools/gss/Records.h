#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace gss {

// The rows one request stores, all in one transaction: the request as it came, and the user or report it carries.
struct Work {
  std::string receivedAt;  // UTC "yyyy-mm-ddThh:mm:ss.mmmZ", when the request was read
  std::string m, query;
  struct User {
    std::string deviceData, appId;
  };
  struct Level {
    int64_t uid = 0;
    std::string levelId, status, appId;
  };
  struct Event {
    int64_t uid = 0;
    std::string event, appId;
  };
  std::optional<User> user;
  std::optional<Level> level;
  std::optional<Event> event;
};

// Whether a request's rows are stored: yes, no (nothing of it is), or unknown (the database went away while it
// committed; the rows may or may not be there).
enum class Stored { Yes, No, Unknown };

struct Outcome {
  Stored stored = Stored::No;
  int64_t uid = 0;  // a login's new user id
};

}  // namespace gss
