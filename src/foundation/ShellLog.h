#pragma once
#include <string_view>

namespace classic {

// Warnings of the shell's services. One place, so the game's platform-aware logger can take them over.
void ShellLogWarning(std::string_view message);

}  // namespace classic
