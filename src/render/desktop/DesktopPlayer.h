#pragma once
// The desktop player: an SDL2 window with the shared GL renderer (GL 3.3 core), SDL2 device input, SDL2_mixer
// sound, the ImGui debug GUI and screenshots, attached to an engine. Typical use (the `maw` app):
//
//   if (!render::DesktopPlayer::DisplayAvailable()) { ...run headless... }
//   render::DesktopPlayer player;
//   std::string error;
//   if (!player.Open(render::WindowOptions{}, error)) { ...report error... }
//   player.Attach(engine);                 // input backend, renderer system, audio output, screen size
//   render::RunOptions run;                // or drive frames yourself:
//   run.maxFrames = 120;                   //   engine.Frame(dt);              (draws in OnRender)
//   run.screenshotPath = "shot.png";       //   player.SaveScreenshot(path, e) (before EndFrame)
//   auto result = render::RunLoop(engine, player, run);   //   player.EndFrame();   (swap, pacing)
//   player.Close();                        // or let the destructor do it; safe before or after the engine ends
//
// The engine's Screen follows the window's drawable size; the mouse is the primary touch pointer; window focus
// becomes FocusLost/FocusGained (the engine pauses the application) and closing the window becomes Quit.
#include <cstdint>
#include <memory>
#include <string>

#include "render/FrameLoop.h"
#include "render/RenderContext.h"
#include "render/Screenshot.h"
#include "render/desktop/Window.h"

namespace engine {
class Engine;
}

namespace render {

class DebugGuiLayer;
class SdlAudioOutput;

class DesktopPlayer {
 public:
  DesktopPlayer();
  ~DesktopPlayer();
  DesktopPlayer(const DesktopPlayer&) = delete;
  DesktopPlayer& operator=(const DesktopPlayer&) = delete;

  // A display the window can open on (X11 or Wayland reachable).
  static bool DisplayAvailable();

  bool Open(const WindowOptions& options, std::string& error);
  bool isOpen() const;
  // Connects the engine: input, drawing (a system drawing in OnRender), sound. One engine at a time.
  void Attach(engine::Engine& engine);
  // Shows the frame drawn and waits so the frame rate (Application::targetFrameRate, else 60) is not exceeded.
  void EndFrame();
  // A frame loop advancing the game with `frame` and presenting with EndFrame.
  FrameLoop MakeLoop(FrameLoop::GameFrame frame);
  // Pixels of the frame just drawn (between Frame and EndFrame).
  FrameImage CaptureFrame() const;
  bool SaveScreenshot(const std::string& path, std::string& error) const;
  void Close();

  // Off: EndFrame never sleeps (screenshots, benchmarks).
  void SetPaced(bool paced) { paced_ = paced; }
  // The sound output; silent when the machine has no audio device.
  SdlAudioOutput* audio() const { return audio_.get(); }
  const Window& window() const;

  using Stats = RenderStats;
  Stats stats() const;

 private:
  std::shared_ptr<RenderContext> context_;
  Window* window_ = nullptr;  // the context's surface
  std::shared_ptr<DebugGuiLayer> gui_;
  std::shared_ptr<SdlAudioOutput> audio_;
  engine::Engine* engine_ = nullptr;
  bool paced_ = true;
  double lastFrameEnd_ = 0.0;
};

struct RunOptions {
  int64_t maxFrames = -1;      // stop after this many frames (-1: until quit)
  double maxSeconds = -1.0;    // stop after this much real time (-1: no limit)
  std::string screenshotPath;  // written from the last frame when set
  double fixedDeltaTime = 0.0; // > 0: every frame advances the engine by this (reproducible runs)
  bool paced = true;
};

struct RunResult {
  int64_t frames = 0;
  bool quit = false;        // the window was closed or the game quit
  bool screenshotOk = true;
  std::string error;
};

// Frames until quit, the frame limit or the time limit; writes the screenshot from the last frame.
RunResult RunLoop(engine::Engine& engine, DesktopPlayer& player, const RunOptions& options);

}  // namespace render
