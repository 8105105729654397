#include "shell/ShellLog.h"

#include "engine/core/Log.h"

namespace classic {

void ShellLogWarning(std::string_view message) { engine::Debug::LogWarning(message); }

}  // namespace classic
