#include "app/DesktopRun.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/AlsaLog.h"
#include "app/OutputFile.h"
#include "app/Session.h"

#ifdef MAW_HAVE_RENDER
#include "render/DesktopPlayer.h"
#include "render/VirtualDisplay.h"
#endif

namespace app {

#ifdef MAW_HAVE_RENDER

namespace {

// The picture goes to a scratch file first and is then copied with every write checked: the PNG writer does not
// tell a full or unwritable target. 0, or the exit code with the message in error.
int SaveScreenshot(const render::DesktopPlayer& player, const std::string& path, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path scratch = fs::temp_directory_path(ec) / ("maw-shot-" + std::to_string(getpid()) + ".png");
  if (!player.SaveScreenshot(scratch.string(), error)) {
    fs::remove(scratch, ec);
    return kExitFailure;
  }
  std::ifstream in(scratch, std::ios::binary);
  std::string png(std::istreambuf_iterator<char>(in), {});
  in.close();
  fs::remove(scratch, ec);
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

  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  const double fixed = 1.0 / o.fps;
  const int64_t limit = session.frameLimit();
  int64_t frames = 0;
  while (!session.finished()) {
    auto now = Clock::now();
    double real = std::chrono::duration<double>(now - last).count();
    last = now;
    session.Frame(offscreen || frames == 0 ? fixed : real);
    ++frames;
    bool lastFrame = session.finished() || (limit > 0 && frames >= limit);
    if (lastFrame && !o.screenshot.empty()) {
      if (int code = SaveScreenshot(player, o.screenshot, error); code != kExitOk) return code;
    }
    player.EndFrame();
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
