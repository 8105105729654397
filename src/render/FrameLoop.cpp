/*
 * Times each frame, chooses its step, then runs the game, the optional hook and the present in
 * that order.
 */
#include "render/FrameLoop.h"

#include <chrono>

namespace render {

FrameLoop::FrameLoop(GameFrame frame, Present present)
    : frame_(std::move(frame)), present_(std::move(present)), start_(Now()), last_(start_) {}

double FrameLoop::Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double FrameLoop::elapsedSeconds() const { return Now() - start_; }

void FrameLoop::RunFrame(const std::function<void()>& beforePresent) {
  double now = Now();
  double real = now - last_;
  // Updated under a fixed step too, so switching back to real time does not produce one huge step.
  last_ = now;
  if (fixedStep_ > 0)
    lastStep_ = fixedStep_;
  else if (frames_ == 0 && firstStep_ >= 0)
    lastStep_ = firstStep_;
  else
    lastStep_ = real;
  if (frame_) frame_(lastStep_);
  ++frames_;
  if (beforePresent) beforePresent();
  if (present_) present_();
}

}  // namespace render
