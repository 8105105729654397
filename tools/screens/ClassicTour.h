#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/input/InputBackend.h"

namespace engine {
class Engine;
}
namespace render {
class DesktopPlayer;
}

namespace screens {

class ShotChecks;

// Walks the classic mode through every screen and state on the real content and writes a PNG of each: the
// loading screen, the menu with its overlays, settings, invitation and first-run hint, the shop's three tabs,
// a run with its banner, both stages and the diamond, the result screen and the coin flight. The lose screen,
// which no flow of the game opens, goes to the folder of debug pictures.
class ClassicTour {
 public:
  ClassicTour(engine::Engine& engine, render::DesktopPlayer& player, std::string outDir, std::string debugDir,
              ShotChecks& checks);

  // False with a message when a picture cannot be written or a screen does not come.
  bool Run(std::string& error);
  const std::vector<std::string>& written() const { return written_; }

  // The save record the tour starts from: a player on level 4 with coins and diamonds, no invitation pending.
  static std::string StartRecord();

 private:
  void Frames(int n);
  void Seconds(double s);
  void Pointer(engine::InputEvent::Kind kind, engine::Vector2 at);
  // Runs frames until the condition holds (at most limit seconds); false when it never did.
  bool Until(const std::function<bool()>& done, double limit);
  bool Shot(const std::string& name, std::string& error, bool debug = false);

  bool Menu(std::string& error);
  bool Shop(std::string& error);
  bool Runs(std::string& error);
  bool Results(std::string& error);

  engine::Engine& engine_;
  render::DesktopPlayer& player_;
  std::string outDir_;
  std::string debugDir_;
  ShotChecks& checks_;
  std::vector<std::string> written_;
};

}  // namespace screens
