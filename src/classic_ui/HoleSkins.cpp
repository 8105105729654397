/*
 * Converts the skin ownership flags from and to comma-separated text and keeps a skin index inside
 * the table.
 */
#include "classic_ui/HoleSkins.h"

#include <sstream>

#include "ads/ConfigValue.h"

namespace classic {

// The size comes from count, not from the text: with count 3, "True" gives true, false, false, and
// a fourth entry would be ignored.
std::vector<bool> HoleSkins::ReadLocks(const std::optional<std::string>& holeLockArr, int count) {
  std::vector<bool> locks(static_cast<size_t>(count > 0 ? count : 0), false);
  if (!holeLockArr) return locks;
  std::stringstream in(*holeLockArr);
  std::string entry;
  // Booleans as the record writes them; case and surrounding blanks do not matter.
  for (size_t i = 0; i < locks.size() && std::getline(in, entry, ','); ++i)
    locks[i] = nimb::ParseConfigBool(entry).value_or(false);
  return locks;
}

std::string HoleSkins::WriteLocks(const std::vector<bool>& locks) {
  std::string out;
  for (size_t i = 0; i < locks.size(); ++i) {
    if (i) out += ',';
    out += locks[i] ? "True" : "False";
  }
  return out;
}

// With count 5, index 4 stays 4 while 5 and -1 become 0. An empty table also gives 0, so the
// result is no proof that a skin exists.
int HoleSkins::SkinIndex(int holeIndex, int count) { return holeIndex >= 0 && holeIndex < count ? holeIndex : 0; }

}  // namespace classic
