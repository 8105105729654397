/*
 * Passes warnings, such as those from SaveData, on to BlackDebugger.
 */
#include "foundation/ShellLog.h"

#include "foundation/BlackDebugger.h"

namespace classic {

void ShellLogWarning(std::string_view message) { BlackDebugger::LogWarning(message); }

}  // namespace classic
