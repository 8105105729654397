#pragma once
#include <string>

#include "app/Autoplay.h"

namespace app {

// Plays the classic mode headless and prints what happens: the boot, the loading screen, the menu over the
// level it builds. It stops once the menu has been shown for a moment (the run itself is played by the later
// game parts, which extend this bot).
class ClassicBot : public AutoplayBot {
 public:
  std::string scene() const override { return "sceneMain"; }
  void BeforeFrame(engine::Engine& engine) override;
  bool done() const override { return done_; }
  void Finish(engine::Engine& engine) override;

 private:
  void Say(const std::string& line);
  void DescribeMenu();

  std::string procedure_;
  double menuSince_ = -1.0;
  bool done_ = false;
};

}  // namespace app
