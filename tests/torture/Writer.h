#pragma once
#include <string>

namespace maw::torture {

// The child: opens the real preferences store in folder, loads every saved record as the game's boot does, then
// in turn sets each record's counter to what it held + 1, + 2, ..., saves, and only then writes the line
// "<record> <n>" to stdout (unbuffered). Runs until killed (or a save fails: exit code 3).
int RunWriter(const std::string& folder);

}  // namespace maw::torture
