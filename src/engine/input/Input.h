#pragma once
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/input/InputBackend.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

// Pointer and keys of the current frame (sampled at the start of the frame).
class Input {
 public:
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition();
  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKeyDown();
  static int touchCount();
  static Touch GetTouch(int index);
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);
};

// The engine-side input state, fed by a backend once per frame.
class InputManager {
 public:
  static constexpr int kPointers = 3;

  void SetBackend(std::unique_ptr<InputBackend> backend) { backend_ = std::move(backend); }
  InputBackend* backend() const { return backend_.get(); }
  // Applies the backend's events up to now; focus and quit events are returned to the caller.
  std::vector<InputEvent> Sample(double now);
  // Direct feeding (tests and back ends that push).
  void Push(const InputEvent& e) { queued_.push_back(e); }
  // Sees, once per sample and before they apply, the events the backend delivered (a device, a script); not
  // the pushed ones (the bots push theirs and play again in a replay). The session recorder writes them down.
  using PollObserver = std::function<void(std::span<const InputEvent> polled)>;
  void SetPollObserver(PollObserver observer) { observer_ = std::move(observer); }

  bool down(int p) const { return p >= 0 && p < kPointers && down_[p]; }
  bool held(int p) const { return p >= 0 && p < kPointers && held_[p]; }
  bool up(int p) const { return p >= 0 && p < kPointers && up_[p]; }
  Vector2 position(int p = 0) const { return p >= 0 && p < kPointers ? pos_[p] : Vector2{}; }
  Vector2 delta(int p = 0) const { return p >= 0 && p < kPointers ? delta_[p] : Vector2{}; }
  bool keyDown(KeyCode k) const { return keyDown_[Index(k)]; }
  bool key(KeyCode k) const { return key_[Index(k)]; }
  bool keyUp(KeyCode k) const { return keyUp_[Index(k)]; }
  bool anyKeyDown() const;
  bool multiTouch = true;

 private:
  static size_t Index(KeyCode k) { return static_cast<size_t>(k); }
  void Apply(const InputEvent& e);

  std::unique_ptr<InputBackend> backend_;
  PollObserver observer_;
  std::vector<InputEvent> queued_;
  std::array<bool, kPointers> down_{}, held_{}, up_{};
  std::array<Vector2, kPointers> pos_{}, delta_{}, lastPos_{};
  std::array<bool, static_cast<size_t>(KeyCode::Count)> keyDown_{}, key_{}, keyUp_{};
};

}  // namespace engine
