#pragma once
#include <string>

namespace platform {

// The per-user data folder: $XDG_DATA_HOME/maw, else $HOME/.local/share/maw (the home folder comes from the user
// database when HOME is unset). A relative XDG_DATA_HOME is ignored, as the XDG rules ask.
std::string DefaultDataDir();

}  // namespace platform
