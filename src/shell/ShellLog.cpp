/*
 * Passes shell warnings to BlackDebugger, so callers need not include it.
 */
#include "shell/ShellLog.h"

#include "classic_ui/BlackDebugger.h"

namespace classic {

void ShellLogWarning(std::string_view message) { BlackDebugger::LogWarning(message); }

}  // namespace classic
