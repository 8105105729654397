#pragma once
// The browser player: the page's canvas with the shared GL renderer (WebGL 2), the page's mouse, touch and keys
// as device input, OpenAL sound (started by the first tap or key) and frame capture, attached to an engine.
// Typical use (the game's web entry; everything it uses must outlive main, which returns while the page runs):
//
//   static render::WebPlayer player;        // or on the heap
//   render::WebOptions o;                   // canvas "#canvas", sound on
//   std::string error;
//   if (!player.Open(o, error)) { ...report error... }
//   player.Attach(engine);                  // input, drawing, sound, screen size
//   player.Run([&](double dt) { session.Frame(dt); });   // every animation frame of the page; returns at once
//
// The engine's Screen is the canvas's drawing buffer (CSS size x device pixel ratio); the canvas keeps the
// portrait 9:16 shape, letterboxed in the page, through resizes and orientation changes.
#include <cstdint>
#include <memory>
#include <string>

#include "render/CanvasFit.h"
#include "render/FrameLoop.h"
#include "render/RenderContext.h"
#include "render/Screenshot.h"

namespace engine {
class Engine;
}

namespace render {

class OpenAlAudioOutput;
class WebCanvas;

struct WebOptions {
  std::string canvas = "#canvas";  // CSS selector of the page's canvas
  double aspect = kPortraitAspect;  // width / height the canvas keeps
  bool audio = true;                // false: sound switched off, nothing ever plays
};

class WebPlayer {
 public:
  WebPlayer();
  ~WebPlayer();
  WebPlayer(const WebPlayer&) = delete;
  WebPlayer& operator=(const WebPlayer&) = delete;

  // A WebGL 2 context on the canvas, fitted to the page; false with the reason without WebGL 2.
  bool Open(const WebOptions& options, std::string& error);
  bool isOpen() const;
  // Connects the engine: input, drawing (a system drawing in OnRender), sound, the screen size. One engine at a
  // time.
  void Attach(engine::Engine& engine);
  // Runs `frame` from the page's animation frames, at most Application::targetFrameRate a second (else at the
  // display's rate), until Stop(), Close() or the game quits. Returns at once.
  void Run(FrameLoop::GameFrame frame);
  void Stop();
  // What one animation frame does: follows the pixel ratio, then the loop's frame (game frame, present).
  void Tick();
  void EndFrame();
  // Starts the sound now; the input calls it from the first tap or key. A page's own start button can call it
  // from its click handler too.
  void UnlockAudio();
  // Pixels of the frame just drawn (between the game's frame and the end of the animation frame).
  FrameImage CaptureFrame() const;
  void Close();

  OpenAlAudioOutput* audio() const { return audio_.get(); }
  const CanvasFit& canvasFit() const;
  double devicePixelRatio() const;
  RenderStats stats() const { return context_ ? context_->stats() : RenderStats{}; }

 private:
  std::shared_ptr<RenderContext> context_;
  WebCanvas* canvas_ = nullptr;  // the context's surface
  std::shared_ptr<OpenAlAudioOutput> audio_;
  engine::Engine* engine_ = nullptr;
  std::unique_ptr<FrameLoop> loop_;
  double lastTick_ = 0;
  bool running_ = false;
};

}  // namespace render
