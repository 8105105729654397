#include "app/DesktopRun.h"

#include "app/AlsaLog.h"
#include "app/OutputFile.h"
#include "app/Session.h"

#ifdef MAW_HAVE_RENDER
#include "render/desktop/DesktopPlayer.h"
#include "render/desktop/VirtualDisplay.h"
#endif

namespace app {

#ifdef MAW_HAVE_RENDER

namespace {
// The picture is encoded in memory and written with every write checked (a full or unwritable target is an
// error of the option). 0, or the exit code with the message in error.
int SaveScreenshot(const render::DesktopPlayer& player, const std::string& path, std::string& error) {
  std::string png = render::EncodePng(player.CaptureFrame());
  if (png.empty()) {
    error = "--screenshot: nothing was drawn";
    return kExitFailure;
  }
  return OutputFile::WriteAll(path, "--screenshot", png, error) ? kExitOk : kExitBadFile;
}
}  // namespace

bool DesktopAvailable() { return render::DesktopPlayer::DisplayAvailable(); }

bool ScreenshotAvailable() { return DesktopAvailable() || render::VirtualDisplay::Available(); }

int RunDesktop(Session& session, bool offscreen, std::string& error) {
  render::VirtualDisplay display;
  if (offscreen && !render::DesktopPlayer::DisplayAvailable() && !display.Ensure(error)) return kExitFailure;
  const Options& o = session.options();
  render::WindowOptions window;
  window.width = o.windowWidth;
  window.height = o.windowHeight;
  window.hidden = offscreen;
  window.audio = !offscreen;
  render::DesktopPlayer player;
  RouteAlsaMessagesToTheLog();
  if (!player.Open(window, error)) return kExitFailure;
  player.Attach(session.engine());
  player.SetPaced(!offscreen);

  // The first frame advances by one fixed step (nothing has passed yet); offscreen runs keep that step.
  render::FrameLoop loop = player.MakeLoop([&session](double seconds) { session.Frame(seconds); });
  loop.SetFirstStep(1.0 / o.fps);
  if (offscreen) loop.SetFixedStep(1.0 / o.fps);
  const int64_t limit = session.frameLimit();
  int shot = kExitOk;
  while (!session.finished()) {
    bool lastFrame = false;
    loop.RunFrame([&] {
      lastFrame = session.finished() || (limit > 0 && loop.frames() >= limit);
      if (lastFrame && !o.screenshot.empty()) shot = SaveScreenshot(player, o.screenshot, error);
    });
    if (shot != kExitOk) return shot;
    if (lastFrame) break;
  }
  player.Close();
  return kExitOk;
}

#else

bool DesktopAvailable() { return false; }
bool ScreenshotAvailable() { return false; }

int RunDesktop(Session&, bool, std::string& error) {
  error = "this build has no desktop back end (SDL2, GL and friends were not found)";
  return kExitFailure;
}

#endif

}  // namespace app
