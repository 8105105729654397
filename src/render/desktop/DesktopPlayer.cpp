/*
 * Ties a window, its GL context, the debug GUI, sound and input to one engine, and paces the
 * frames. Open builds the parts, Attach hands them to the engine's systems, and Close takes them
 * down in a fixed order. RunLoop drives all this through a FrameLoop whose present step is
 * EndFrame. The context owns the window, while window_ is only a borrowed pointer that is valid as
 * long as the context lives.
 */
#include "render/desktop/DesktopPlayer.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/DebugGuiSystem.h"
#include "engine/ui/UiSystem.h"
#include "render/RenderContext.h"
#include "render/RenderSystem.h"
#include "render/desktop/DebugGuiLayer.h"
#include "render/desktop/DriverModules.h"
#include "render/desktop/ImGuiDebugBackend.h"
#include "render/desktop/SdlAudioOutput.h"
#include "render/desktop/SdlInput.h"

namespace render {

DesktopPlayer::DesktopPlayer() = default;

DesktopPlayer::~DesktopPlayer() { Close(); }

bool DesktopPlayer::DisplayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no display.
  if (!(x && *x) && !(wl && *wl)) return false;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  bool ok = SDL_GetNumVideoDisplays() > 0;
  // SDL counts subsystem starts, so this gives back only the one made above and leaves a video
  // system already in use running.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return ok;
}

bool DesktopPlayer::Open(const WindowOptions& options, std::string& error) {
  if (isOpen()) return true;
  auto window = std::make_unique<Window>();
  if (!window->Open(options, error)) return false;
  // Taken before the move below hands ownership to the context; on failure it is reset, because
  // the window is gone by then.
  window_ = window.get();
  context_ = std::make_shared<RenderContext>();
  if (!context_->Open(std::move(window), options.flavour, error)) {
    context_.reset();
    window_ = nullptr;
    return false;
  }
  // The debug GUI draws over each frame and ends with the GL context, before the window goes.
  gui_ = std::make_shared<DebugGuiLayer>(window_->sdl(), window_->glContext());
  // The callbacks hold their own reference, so the GUI layer stays alive for the context even
  // after gui_ is reset.
  std::shared_ptr<DebugGuiLayer> gui = gui_;
  context_->SetOverlay([gui] { gui->DrawPending(); });
  context_->SetOnShutdown([gui] { gui->Shutdown(); });
  audio_ = std::make_shared<SdlAudioOutput>();
  if (options.audio) {
    std::string why;
    // Missing sound does not fail Open: the output object exists either way and Attach passes it
    // on.
    if (!audio_->Open(why)) engine::Debug::Log("Audio: " + why + "; running silent");
  }
  PinDriverModules();
  lastFrameEnd_ = FrameLoop::Now();
  return true;
}

bool DesktopPlayer::isOpen() const { return context_ && context_->active(); }

const Window& DesktopPlayer::window() const {
  // Gives callers a valid reference when nothing is open: a default Window that lives for the
  // whole program.
  static const Window none;
  return isOpen() && window_ ? *window_ : none;
}

void DesktopPlayer::Attach(engine::Engine& eng) {
  if (!isOpen()) return;
  engine_ = &eng;
  // The hooks share ownership of the context and GUI, because the input back end is handed to the
  // engine and may outlast Close. A closed GUI layer then simply reports that it wants no event.
  std::shared_ptr<RenderContext> ctx = context_;
  std::shared_ptr<DebugGuiLayer> gui = gui_;
  SdlInput::Hooks hooks;
  hooks.guiWantsEvent = [gui](const SDL_Event& e) { return gui->HandleEvent(e); };
  hooks.onResize = [ctx](int, int) { ctx->SyncScreen(); };
  hooks.onText = [](const std::string& text) { engine::UiSystem::Get().PushTextInput(text); };
  // A run driven by --script keeps its script (screenshots of scripted states); the window then only draws.
  if (!dynamic_cast<engine::ScriptedInput*>(eng.input().backend()))
    eng.input().SetBackend(std::make_unique<SdlInput>(ctx, window_, std::move(hooks)));
  AttachRenderer(eng, ctx);
  eng.GetSystem<engine::AudioSystem>().SetOutput(audio_);
  eng.GetSystem<engine::DebugGuiSystem>().SetBackend(std::make_unique<ImGuiDebugBackend>(gui_));
  SDL_StartTextInput();
}

void DesktopPlayer::EndFrame() {
  if (!isOpen()) return;
  context_->Present();
  if (paced_) {
    int fps = engine_ ? engine_->targetFrameRate : -1;
    // Zero or a negative rate, or no attached engine, means 60.
    if (fps <= 0) fps = 60;
    double next = lastFrameEnd_ + 1.0 / fps;
    double now = FrameLoop::Now();
    if (next > now) std::this_thread::sleep_for(std::chrono::duration<double>(next - now));
    // Keep a steady cadence; after a frame more than a frame late, start counting again from now (late
    // frames do not bank time that later frames would rush through).
    now = FrameLoop::Now();
    // At 60 fps with the last end at 10.000, next is 10.0167. Waking at 10.020 stores 10.0167, so
    // the following frame is due at 10.0333 and the delay is made up. Waking at 10.040 is past
    // 10.0333, so 10.040 is stored instead.
    lastFrameEnd_ = now > next + 1.0 / fps ? now : next;
  } else {
    lastFrameEnd_ = FrameLoop::Now();
  }
}

FrameImage DesktopPlayer::CaptureFrame() const { return isOpen() ? context_->Capture() : FrameImage{}; }

bool DesktopPlayer::SaveScreenshot(const std::string& path, std::string& error) const {
  if (!isOpen()) {
    error = "no window";
    return false;
  }
  return WritePng(CaptureFrame(), path, error);
}

void DesktopPlayer::Close() {
  // The renderer is detached while the context still exists. Shutting the context down runs the
  // hook that ends the GUI, so the pointers are dropped only after that. The null checks let this
  // run on a player that never opened or was closed before.
  DetachRenderer();
  if (audio_) audio_->Close();
  if (context_) context_->Shutdown();
  context_.reset();
  window_ = nullptr;
  gui_.reset();
  audio_.reset();
  engine_ = nullptr;
}

RenderStats DesktopPlayer::stats() const { return context_ ? context_->stats() : RenderStats{}; }

FrameLoop DesktopPlayer::MakeLoop(FrameLoop::GameFrame frame) {
  // The loop keeps a pointer to this player, so the player must outlive it.
  return FrameLoop(std::move(frame), [this] { EndFrame(); });
}

RunResult RunLoop(engine::Engine& eng, DesktopPlayer& player, const RunOptions& options) {
  RunResult result;
  player.SetPaced(options.paced);
  FrameLoop loop = player.MakeLoop([&eng](double seconds) { eng.Frame(seconds); });
  loop.SetFixedStep(options.fixedDeltaTime);
  while (player.isOpen()) {
    bool lastFrame = false;
    loop.RunFrame([&] {
      // A negative limit is off. With maxFrames 0 the test is true at once, yet one pass of
      // RunFrame has been started by then.
      lastFrame = eng.quitRequested || (options.maxFrames >= 0 && loop.frames() >= options.maxFrames) ||
                  (options.maxSeconds >= 0 && loop.elapsedSeconds() >= options.maxSeconds);
      // The picture must be read before EndFrame swaps the buffers, hence the work inside this
      // callback; lastFrame carries the decision out to the break. A failed save is recorded in
      // the result and the run still ends normally.
      if (lastFrame && !options.screenshotPath.empty())
        result.screenshotOk = player.SaveScreenshot(options.screenshotPath, result.error);
    });
    result.frames = loop.frames();
    // Stays false when only a frame or time limit ended the run.
    if (eng.quitRequested) result.quit = true;
    if (lastFrame) break;
  }
  return result;
}

}  // namespace render
