#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"

namespace nimb {

// One timer of NimbTimer: `func` runs every `life` seconds, `count` times (1: once; -1, 0 or any value that
// never reaches 1 by counting down: forever).
struct TimerComponent {
  int tag = 0;
  float tm = 0;
  float life = 0;
  int count = 1;
  std::function<void()> func;
  std::string lateKey;  // set for timers made by CallerLate
  bool removed = false;
};

// The layer's frame-driven timers, identified by tags (the first 1001, never reused in a run). Every frame each
// timer advances by the frame time exactly once (timers added by a callback join that frame's walk) and fires at
// most once, keeping the remainder. The list lives on the component of the object "TimerNode", which is made on
// first use and survives scene loads.
class NimbTimer : public engine::Component {
 public:
  static int SetInterval(float interval, std::function<void()> func, int times);
  static int SetTimeout(float delay, std::function<void()> func);
  // Runs func once after delay unless a call with the same key is still pending.
  static void CallerLate(float delay, const std::string& key, std::function<void()> func);
  static TimerComponent* GetTimer(int tag);
  static void ClearTimer(int tag);
  static void ClearTimers();
  static void Init();
  // A new run: no timers, tags from 1001 again.
  static void Reset();
  // One frame of the walk.
  static void Advance(float frameTime);
  static size_t count();

  // When true, pausing and resuming the application leave the loop alone.
  bool isBackground = false;
  nlohmann::json timers() const;

 protected:
  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  bool running_ = true;
};

}  // namespace nimb
