#pragma once
#include <string>

namespace app {

class Session;

// True when this build has the desktop back end and a display is there to open a window on.
bool DesktopAvailable();
// True when a frame can be drawn for --screenshot: a display, or Xvfb to make one.
bool ScreenshotAvailable();
// Runs the session in a window until it ends or the window closes, writing --screenshot from the last frame.
// With offscreen, the window is hidden (on a virtual display when there is no display) and frames advance the
// virtual clock by 1/fps, so screenshots are reproducible.
int RunDesktop(Session& session, bool offscreen, std::string& error);

}  // namespace app
