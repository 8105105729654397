#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Engine;
}
namespace render {
class DesktopPlayer;
}

namespace screens {

class ShotChecks;

// One picture of a scene after a given time, as `maw --screenshot` takes it: frames of 1/60 s, an optional
// timed script of taps and keys, City panels shown after the scene's first frame. The City part of
// make screens takes its pictures this way.
struct SceneShotPlan {
  std::string scene;
  double seconds = 1.0;
  std::string script;  // file of timed commands (engine/input/ScriptedInput.h), or none
  struct Panel {
    std::string name, layer;  // layer "Bot", "Mid", "Top" or "System"; empty: the panel's own
  };
  std::vector<Panel> panels;
  std::string picture;  // the PNG to write
  int measureFrames = 0;  // after the picture, time this many more frames and print the figures
};

// Checks the panel names (false with a message for one that is not a City panel).
bool CheckPanels(const SceneShotPlan& plan, std::string& error);
// Sets the scripted input up; call before the player attaches to the engine.
bool PrepareInput(engine::Engine& engine, const SceneShotPlan& plan, std::string& error);
// Loads the scene, runs it and writes the picture, checked under its file name.
bool TakeSceneShot(engine::Engine& engine, render::DesktopPlayer& player, const SceneShotPlan& plan,
                   ShotChecks& checks, std::string& error);

}  // namespace screens
