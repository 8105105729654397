// maw: the game. With a display it opens a window; without one (or with --headless) it runs headless.
#include <cstdio>
#include <iostream>

#include "app/DesktopRun.h"
#include "app/Options.h"
#include "app/Session.h"
#include "engine/core/Log.h"

namespace {

// Runs without a window by stepping the session with a fixed time step, 1/fps (0.02 s at 50 fps),
// however fast the machine is. The limit and finished() are tested before a frame, so a limit of 0
// plays none.
int RunHeadless(app::Session& session) {
  const double frame = 1.0 / session.options().fps;
  const int64_t limit = session.headlessFrameLimit();
  for (int64_t i = 0; i < limit && !session.finished(); ++i) session.Frame(frame);
  return app::kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
  app::Options options;
  std::string output, error;
  // A false return has two meanings: with an empty error the output text is the whole answer and
  // the exit is normal; otherwise it is a usage error.
  if (!app::ParseOptions(argc, argv, options, output, error)) {
    if (error.empty()) {
      std::cout << output;
      return app::kExitOk;
    }
    std::cerr << "maw: " << error << "\nRun 'maw --help' for the options.\n";
    return app::kExitUsage;
  }
  const bool desktop = !options.headless && app::DesktopAvailable();
  const bool shot = !options.screenshot.empty();
  // Must be settled before the session is built from the options.
  if (!desktop) options.headless = true;
  if (desktop) app::ApplyDesktopDefaults(options);
  if (shot && !app::ScreenshotAvailable()) {
    std::cerr << "maw: --screenshot needs a display or Xvfb (scripts/install-deps installs it)\n";
    return app::kExitUsage;
  }
  app::Session session(options);
  int code = app::kExitOk;
  if (!session.Start(error, code)) {
    std::cerr << "maw: " << error << "\n";
    return code;
  }
  try {
    // A screenshot without a desktop still goes through RunDesktop, whose second argument is then
    // true.
    code = desktop || shot ? app::RunDesktop(session, !desktop, error) : RunHeadless(session);
  } catch (const std::exception& e) {
    std::cerr << "maw: " << e.what() << "\n";
    return app::kExitFailure;
  }
  if (code != app::kExitOk) {
    std::cerr << "maw: " << error << "\n";
    return code;
  }
  // Reached only after a run that ended with kExitOk.
  if (!session.Finish(error)) {
    std::cerr << "maw: " << error << "\n";
    return app::kExitBadFile;
  }
  return app::kExitOk;
}
