#include "RenderTestSupport.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace maw::test {

RenderEnvironment* RenderEnvironment::instance = nullptr;

namespace {
// Keeps the GL driver libraries loaded after the window closes (dlopen of a loaded module with NODELETE).
void PinDriverModules() {
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        std::string n = info->dlpi_name ? info->dlpi_name : "";
        if (n.find("dri") != std::string::npos || n.find("GLX") != std::string::npos ||
            n.find("LLVM") != std::string::npos)
          static_cast<std::vector<std::string>*>(data)->push_back(n);
        return 0;
      },
      &names);
  for (const auto& n : names) dlopen(n.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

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
  PinDriverModules();
}

void RenderEnvironment::TearDown() {
  player_.reset();
  display_.Stop();
}

render::DesktopPlayer* SharedPlayer() {
  return RenderEnvironment::instance ? RenderEnvironment::instance->player() : nullptr;
}

}  // namespace maw::test

// Under the sanitizers: the system's D-Bus and GL driver keep small allocations for the life of the process
// (made once when the display is opened). The driver modules are pinned (PinDriverModules) so their names
// are still known at exit, when the leak check reads the stacks.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:swrast_dri.so\n"
         "leak:libLLVM\n";
}
