/*
 * Ties canvas, GL context, sound and input to one engine and drives its frames from the browser.
 * Open() builds the context and sound output, Attach() hands them to the engine, and Run()
 * registers Tick() with the page's main loop. Tick() drops frames that come too early, then runs
 * the game frame, and EndFrame() presents it. The context owns the canvas, so canvas_ is used only
 * while the context is active.
 */
#include "render/web/WebPlayer.h"

#include <emscripten/emscripten.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/UiSystem.h"
#include "render/RenderSystem.h"
#include "render/web/OpenAlAudioOutput.h"
#include "render/web/WebCanvas.h"
#include "render/web/WebInput.h"

namespace render {

namespace {
void TickPlayer(void* player) { static_cast<WebPlayer*>(player)->Tick(); }
}  // namespace

WebPlayer::WebPlayer() = default;

WebPlayer::~WebPlayer() { Close(); }

bool WebPlayer::Open(const WebOptions& options, std::string& error) {
  if (isOpen()) return true;
  auto canvas = std::make_unique<WebCanvas>();
  if (!canvas->Open(options.canvas, options.aspect, error)) return false;
  // Taken before the move below, which gives the canvas to the context.
  canvas_ = canvas.get();
  context_ = std::make_shared<RenderContext>();
  if (!context_->Open(std::move(canvas), GlFlavour::Es30, error)) {
    context_.reset();
    canvas_ = nullptr;
    return false;
  }
  audio_ = std::make_shared<OpenAlAudioOutput>(options.audio);
  return true;
}

bool WebPlayer::isOpen() const { return context_ && context_->active(); }

void WebPlayer::Attach(engine::Engine& eng) {
  if (!isOpen()) return;
  engine_ = &eng;
  std::shared_ptr<RenderContext> ctx = context_;
  WebInput::Hooks hooks;
  hooks.onGesture = [this] { UnlockAudio(); };
  hooks.onText = [](const std::string& text) { engine::UiSystem::Get().PushTextInput(text); };
  // A run driven by a script keeps its script; the page then only draws.
  if (!dynamic_cast<engine::ScriptedInput*>(eng.input().backend()))
    eng.input().SetBackend(std::make_unique<WebInput>(ctx, canvas_, std::move(hooks)));
  AttachRenderer(eng, ctx);
  eng.GetSystem<engine::AudioSystem>().SetOutput(audio_);
}

void WebPlayer::UnlockAudio() {
  // Each gesture ends up here, so the usual case, sound already open or switched off, returns at
  // once.
  if (!audio_ || audio_->open() || !audio_->enabled()) return;
  std::string why;
  if (!audio_->Unlock(why)) engine::Debug::Log("Audio: " + why + "; running silent");
}

void WebPlayer::Run(FrameLoop::GameFrame frame) {
  // A call while running is ignored, and its frame function is dropped.
  if (!isOpen() || running_) return;
  loop_ = std::make_unique<FrameLoop>(std::move(frame), [this] { EndFrame(); });
  running_ = true;
  // 0 means no tick yet, so the first frame is not skipped.
  lastTick_ = 0;
  // 0 frames a second: the page's animation frames. The call returns; the page calls back.
  emscripten_set_main_loop_arg(TickPlayer, this, 0, EM_FALSE);
}

void WebPlayer::Stop() {
  if (!running_) return;
  // loop_ is kept, because Stop() may be called from inside the frame it is running.
  running_ = false;
  emscripten_cancel_main_loop();
}

void WebPlayer::Tick() {
  if (!isOpen() || !loop_) {
    Stop();
    return;
  }
  // Screens faster than the game's frame rate skip animation frames (a 120 Hz phone still runs the game at 60).
  double now = emscripten_get_now() / 1000.0;
  int fps = engine_ ? engine_->targetFrameRate : -1;
  // At 60 fps the limit is 16.7 - 2 = 14.7 ms: on a 120 Hz screen a tick after 8.3 ms is skipped
  // and one after 16.7 ms runs. The 2 ms of slack admit frames that come slightly early.
  if (fps > 0 && lastTick_ > 0 && now - lastTick_ < 1.0 / fps - 0.002) return;
  lastTick_ = now;
  canvas_->FollowPixelRatio();
  loop_->RunFrame();
  if (engine_ && engine_->quitRequested) Stop();
}

void WebPlayer::EndFrame() {
  // The game's frame may have closed the player.
  if (isOpen()) context_->Present();
}

FrameImage WebPlayer::CaptureFrame() const { return isOpen() ? context_->Capture() : FrameImage{}; }

const CanvasFit& WebPlayer::canvasFit() const {
  // Static, because the function returns a reference.
  static const CanvasFit none;
  return isOpen() ? canvas_->fit() : none;
}

double WebPlayer::devicePixelRatio() const { return isOpen() ? canvas_->pixelRatio() : 1.0; }

void WebPlayer::Close() {
  Stop();
  DetachRenderer();
  // Closed explicitly: the engine's audio system was given the same shared output, so dropping
  // this pointer need not end it.
  if (audio_) audio_->Close();
  if (context_) context_->Shutdown();
  context_.reset();
  canvas_ = nullptr;
  audio_.reset();
  engine_ = nullptr;
  loop_.reset();
}

}  // namespace render
