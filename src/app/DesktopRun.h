#pragma once
#include <string>

namespace app {

class Session;

// True when this build has the desktop back end and a display is there to open a window on.
bool DesktopAvailable();
// Runs the session in a window until it ends or the window closes; writes --screenshot at the end.
int RunDesktop(Session& session, std::string& error);

}  // namespace app
