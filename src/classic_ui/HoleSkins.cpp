#include "classic_ui/HoleSkins.h"

#include <cctype>
#include <sstream>

namespace classic {

std::vector<bool> HoleSkins::ReadLocks(const std::optional<std::string>& holeLockArr, int count) {
  std::vector<bool> locks(static_cast<size_t>(count > 0 ? count : 0), false);
  if (!holeLockArr) return locks;
  std::stringstream in(*holeLockArr);
  std::string entry;
  for (size_t i = 0; i < locks.size() && std::getline(in, entry, ','); ++i) {
    // Booleans as the record writes them; case and surrounding blanks do not matter.
    size_t a = entry.find_first_not_of(" \t\r\n"), b = entry.find_last_not_of(" \t\r\n");
    std::string v = a == std::string::npos ? std::string() : entry.substr(a, b - a + 1);
    for (char& c : v) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    locks[i] = v == "true";
  }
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

int HoleSkins::SkinIndex(int holeIndex, int count) { return holeIndex >= 0 && holeIndex < count ? holeIndex : 0; }

}  // namespace classic
