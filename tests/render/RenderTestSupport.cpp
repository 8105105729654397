/*
 * Opens the one hidden window that the render tests share and closes it when they are done. If the
 * display or the window cannot be had, the player stays null and the reason is kept for the tests
 * that skip.
 */
#include "RenderTestSupport.h"

#include <cstdlib>
#include <string>

#include "render/desktop/DriverModules.h"

namespace maw::test {

RenderEnvironment* RenderEnvironment::instance = nullptr;

namespace {
// This initialiser runs at program start, so no test has to register the environment.
const bool kRegistered = [] {
  RenderEnvironment::instance = new RenderEnvironment();
  ::testing::AddGlobalTestEnvironment(RenderEnvironment::instance);  // gtest owns it
  return true;
}();
}  // namespace

void RenderEnvironment::SetUp() {
  // Sound goes to SDL's null device so the mixer path runs the same everywhere.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string error;
  if (!display_.Ensure(error)) {
    reason_ = "no display and no Xvfb to make one (" + error + ")";
    return;
  }
  player_ = std::make_unique<render::DesktopPlayer>();
  render::WindowOptions o;
  o.hidden = true;
  o.vsync = false;
  if (!player_->Open(o, error)) {
    reason_ = "cannot open a GL 3.3 window: " + error;
    player_.reset();
    return;
  }
  player_->SetPaced(false);
  render::PinDriverModules();
}

void RenderEnvironment::TearDown() {
  // The window goes before the display it is open on.
  player_.reset();
  display_.Stop();
}

render::DesktopPlayer* SharedPlayer() {
  return RenderEnvironment::instance ? RenderEnvironment::instance->player() : nullptr;
}

}  // namespace maw::test
