#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

class CoroutineScheduler;
class InputManager;
class InputBackend;
class SceneManagerState;

struct EngineConfig {
  std::string assetsDir;           // empty: the build's assets folder
  std::string streamingAssetsDir;  // empty: the build's packed pages
  std::string dataDir;             // empty: a temporary folder per engine is NOT made; callers choose
  RuntimePlatform platform = RuntimePlatform::Desktop;
  SystemLanguage language = SystemLanguage::English;
  int screenWidth = 1080;
  int screenHeight = 1920;
  uint64_t seed = 1;
  bool headless = true;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 0.333f;

  static std::string DefaultAssetsDir();
  static std::string DefaultStreamingAssetsDir();
};

// One running game: its objects, clock, input, coroutines and systems. The newest engine is the current one,
// which the static facades (Time, Input, Application, Screen, SceneManager) read.
class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current();
  static Engine* currentOrNull() noexcept;

  // One frame of the given real duration; the frame order is fixed (see the architecture notes).
  void Frame(double realDeltaSeconds);

  const EngineConfig& config() const { return config_; }
  EngineConfig& mutableConfig() { return config_; }
  World& world() { return *world_; }
  TimeState& time() { return time_; }
  InputManager& input() { return *input_; }
  CoroutineScheduler& coroutines() { return *coroutines_; }
  SceneManagerState& scenes() { return *scenes_; }

  int targetFrameRate = -1;
  bool focused = true;
  bool quitRequested = false;
  void SetApplicationPaused(bool paused);

  template <class S>
  S& GetSystem() {
    auto it = systemIndex_.find(std::type_index(typeid(S)));
    if (it != systemIndex_.end()) return *static_cast<S*>(it->second);
    auto owned = std::make_unique<S>();
    S* raw = owned.get();
    AddSystem(std::type_index(typeid(S)), std::move(owned));
    return *raw;
  }
  template <class S>
  S* FindSystem() {
    auto it = systemIndex_.find(std::type_index(typeid(S)));
    return it == systemIndex_.end() ? nullptr : static_cast<S*>(it->second);
  }
  void AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system);
  const std::vector<EngineSystem*>& systems() const { return ordered_; }

 private:
  // The construction and the frame loop live in engine/runtime (they drive every system); they set this.
  static Engine*& currentSlot();
  void RunFixedSteps();

  EngineConfig config_;
  TimeState time_;
  std::unique_ptr<World> world_;
  std::unique_ptr<InputManager> input_;
  std::unique_ptr<CoroutineScheduler> coroutines_;
  std::unique_ptr<SceneManagerState> scenes_;
  std::vector<std::unique_ptr<EngineSystem>> ownedSystems_;
  std::vector<EngineSystem*> ordered_;
  std::unordered_map<std::type_index, EngineSystem*> systemIndex_;
  Engine* previous_ = nullptr;
};

}  // namespace engine
