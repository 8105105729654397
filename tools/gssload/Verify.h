#pragma once
#include <string>
#include <vector>

#include "Database.h"
#include "Player.h"

namespace gssload {

struct Check {
  size_t stored = 0;      // rows of this run in the database
  size_t lost = 0;        // acknowledged rows that are not there
  size_t duplicated = 0;  // rows there more than once (each extra copy), and uids handed to two logins
};

// The database's users, level reports and events of the run `appId` against what was acknowledged.
Check Verify(gss::Database& db, const std::string& appId, const std::vector<const Acked*>& acked);

}  // namespace gssload
