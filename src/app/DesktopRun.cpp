#include "app/DesktopRun.h"

#include "app/Session.h"

namespace app {

// The desktop back end arrives with the renderer; until then every run is headless.
bool DesktopAvailable() { return false; }

int RunDesktop(Session&, std::string& error) {
  error = "this build has no desktop back end";
  return kExitFailure;
}

}  // namespace app
