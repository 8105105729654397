#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "render/desktop/DesktopPlayer.h"
#include "render/desktop/VirtualDisplay.h"

namespace maw::test {

// One hidden window for the whole test program, on the display the machine has or on an Xvfb the tests start.
// Tests call RequireWindow() first; it skips them (with the reason) when no display can be made.
class RenderEnvironment : public ::testing::Environment {
 public:
  void SetUp() override;
  void TearDown() override;
  static RenderEnvironment* instance;
  render::DesktopPlayer* player() { return player_.get(); }
  const std::string& reason() const { return reason_; }

 private:
  render::VirtualDisplay display_;
  std::unique_ptr<render::DesktopPlayer> player_;
  std::string reason_;
};

// The shared player, or null after GTEST_SKIP has been raised by the caller's macro.
render::DesktopPlayer* SharedPlayer();

#define MAW_REQUIRE_WINDOW(player)                                                    \
  render::DesktopPlayer* player = ::maw::test::SharedPlayer();                        \
  if (!player) GTEST_SKIP() << ::maw::test::RenderEnvironment::instance->reason();

}  // namespace maw::test
