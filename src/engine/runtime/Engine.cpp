// The engine's assembly and its frame loop: the one place that drives input, coroutines, every system and the
// scene changes in the fixed frame order, so it sits above all of them.
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/coroutine/CoroutineScheduler.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"

namespace engine {

std::string EngineConfig::DefaultAssetsDir() {
#ifdef MAW_ASSETS_DIR
  return MAW_ASSETS_DIR;
#else
  return "assets";
#endif
}

std::string EngineConfig::DefaultStreamingAssetsDir() {
#ifdef MAW_STREAMING_DIR
  return MAW_STREAMING_DIR;
#else
  return "StreamingAssets";
#endif
}

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      input_(std::make_unique<InputManager>()),
      coroutines_(std::make_unique<CoroutineScheduler>()),
      scenes_(std::make_unique<SceneManagerState>()) {
  if (config_.assetsDir.empty()) config_.assetsDir = EngineConfig::DefaultAssetsDir();
  if (config_.streamingAssetsDir.empty()) config_.streamingAssetsDir = EngineConfig::DefaultStreamingAssetsDir();
  time_.fixedDeltaTime = config_.fixedDeltaTime;
  time_.maximumDeltaTime = config_.maximumDeltaTime;
  previous_ = currentSlot();
  currentSlot() = this;
  world_ = std::make_unique<World>();
  Random::InitState(config_.seed);
  Resources::SetRoot(config_.assetsDir + "/Resources");
}

Engine::~Engine() {
  // Systems hear the teardown first (physics drops pending contact exits), then the objects go: their
  // OnDisable/OnDestroy hooks may still talk to systems and coroutines.
  for (EngineSystem* s : std::vector<EngineSystem*>(ordered_)) s->OnSceneUnloading();
  world_->DestroyAll(true);
  coroutines_->Clear();
  while (!ownedSystems_.empty()) ownedSystems_.pop_back();
  ordered_.clear();
  systemIndex_.clear();
  world_.reset();
  currentSlot() = previous_;
}

void Engine::RunFixedSteps() {
  TimeState& t = time_;
  t.fixedAccumulator += t.deltaTime;
  // A small tolerance keeps float steps such as 3 x (1/60) from missing a 0.05 boundary.
  while (t.fixedAccumulator >= t.fixedDeltaTime - 1e-7) {
    t.fixedAccumulator -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    world_->RunFixedUpdates();
    for (EngineSystem* s : std::vector<EngineSystem*>(ordered_)) s->OnFixedStep(t.fixedDeltaTime);
    t.inFixedStep = false;
  }
}

void Engine::Frame(double realDeltaSeconds) {
  TimeState& t = time_;
  Engine* saved = currentSlot();
  currentSlot() = this;
  double real = std::max(0.0, realDeltaSeconds);
  ++t.frameCount;
  t.unscaledDeltaTime = static_cast<float>(real);
  t.deltaTime = static_cast<float>(std::min(real, static_cast<double>(t.maximumDeltaTime))) * t.timeScale;
  t.realtime += real;
  t.unscaledTime += real;
  t.time += t.deltaTime;

  // 1. input
  for (const InputEvent& e : input_->Sample(t.unscaledTime)) {
    if (e.kind == InputEvent::Kind::FocusLost && focused) SetApplicationPaused(true);
    if (e.kind == InputEvent::Kind::FocusGained && !focused) SetApplicationPaused(false);
    if (e.kind == InputEvent::Kind::Quit) quitRequested = true;
  }
  auto systems = ordered_;
  for (EngineSystem* s : systems) s->OnInputSampled();
  // 2. pending Starts
  world_->RunStarts();
  // 3. fixed steps
  RunFixedSteps();
  // 4. Update
  world_->RunUpdates();
  // 5. coroutines waiting for the next frame, seconds or a condition
  coroutines_->ResumeFrameWaits();
  // 6. tweens, timers, animators
  systems = ordered_;
  for (EngineSystem* s : systems) s->OnAnimate(t.deltaTime, t.unscaledDeltaTime);
  // 7. LateUpdate
  world_->RunLateUpdates();
  for (EngineSystem* s : systems) s->OnLateFrame();
  // 8. render
  for (EngineSystem* s : systems) s->OnRender();
  // 9. end of frame
  coroutines_->ResumeEndOfFrameWaits();
  for (EngineSystem* s : std::vector<EngineSystem*>(ordered_)) s->OnEndOfFrame();
  world_->ProcessDestroys(t.time);
  scenes_->ProcessPending();
  currentSlot() = saved;
}

}  // namespace engine
