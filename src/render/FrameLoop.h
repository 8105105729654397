#pragma once
#include <cstdint>
#include <functional>

namespace render {

// The frame every back end runs: the game's frame advanced by the time since the previous one (or a fixed
// step), then the back end's present. The desktop calls RunFrame() in its loop; the browser calls it from the
// page's animation frames.
class FrameLoop {
 public:
  using GameFrame = std::function<void(double seconds)>;  // e.g. engine.Frame or a session's Frame
  using Present = std::function<void()>;                  // e.g. the player's EndFrame

  FrameLoop(GameFrame frame, Present present);

  // > 0: every frame advances the game by this (reproducible runs); 0: by the real time since the last frame.
  void SetFixedStep(double seconds) { fixedStep_ = seconds; }
  // What the first frame advances by when the step is real (< 0: the real time since the loop was made).
  void SetFirstStep(double seconds) { firstStep_ = seconds; }

  // One frame: the game's frame, then beforePresent (a screenshot of what was drawn), then the present.
  void RunFrame(const std::function<void()>& beforePresent = nullptr);

  int64_t frames() const { return frames_; }
  // Real seconds since the loop was made.
  double elapsedSeconds() const;
  // The step the last frame advanced by.
  double lastStep() const { return lastStep_; }
  // Seconds on the steady clock the loop measures frames with (for a back end's own pacing).
  static double Now();

 private:

  GameFrame frame_;
  Present present_;
  double fixedStep_ = 0;
  double firstStep_ = -1;
  double start_ = 0, last_ = 0;
  double lastStep_ = 0;
  int64_t frames_ = 0;
};

}  // namespace render
