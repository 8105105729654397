#include "Verify.h"

#include <map>
#include <set>

namespace gssload {

namespace {

// Stored rows of one table, as keys with their counts.
std::map<std::string, size_t> Stored(gss::Database& db, const std::string& sql, const std::string& appId) {
  std::map<std::string, size_t> out;
  for (const auto& row : db.Query(sql, {appId})) ++out[RowKey(row)];
  return out;
}

void Compare(const std::map<std::string, size_t>& stored, const std::vector<const Acked*>& acked,
             std::vector<std::string> Acked::*rows, Check& c) {
  for (const auto& [key, n] : stored) {
    c.stored += n;
    c.duplicated += n - 1;
  }
  for (const Acked* a : acked)
    for (const std::string& key : a->*rows)
      if (!stored.count(key)) ++c.lost;
}

}  // namespace

Check Verify(gss::Database& db, const std::string& appId, const std::vector<const Acked*>& acked) {
  Check c;
  Compare(Stored(db, "SELECT uid, device_data FROM users WHERE app_id = $1", appId), acked, &Acked::users, c);
  Compare(Stored(db, "SELECT uid, level_id, status FROM levels WHERE app_id = $1", appId), acked, &Acked::levels, c);
  Compare(Stored(db, "SELECT uid, event FROM events WHERE app_id = $1", appId), acked, &Acked::events, c);
  // Every acknowledged login got a uid of its own.
  std::set<std::string> uids;
  for (const Acked* a : acked)
    for (const std::string& key : a->users)
      if (!uids.insert(key.substr(0, key.find('\x1f'))).second) ++c.duplicated;
  return c;
}

}  // namespace gssload
