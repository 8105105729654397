#pragma once
#include <optional>
#include <string>
#include <vector>

namespace classic {

// The saved skin ownership ("True,False,...", one flag per HoleSkin record in table order) and the saved skin
// index, read so that a damaged record cannot index past the table: a missing or unreadable flag is not owned,
// an index outside the table counts as skin 0.
struct HoleSkins {
  // One flag per skin; count entries.
  static std::vector<bool> ReadLocks(const std::optional<std::string>& holeLockArr, int count);
  // The flags joined with ",", each "True" or "False".
  static std::string WriteLocks(const std::vector<bool>& locks);
  static int SkinIndex(int holeIndex, int count);
  static bool Owned(const std::vector<bool>& locks, int index) {
    return index >= 0 && index < static_cast<int>(locks.size()) && locks[static_cast<size_t>(index)];
  }
};

}  // namespace classic
