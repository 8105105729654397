#pragma once
#include <string>

namespace render {

// An X server without a screen (Xvfb) for drawing where no display exists (CI, tests, benchmarks). Start()
// launches one on a display number the server picks itself and points DISPLAY at it; the destructor stops
// the server it started (and only that one).
class VirtualDisplay {
 public:
  VirtualDisplay() = default;
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // True when Xvfb is installed (found on PATH).
  static bool Available();
  // Uses the display already set when there is one; otherwise starts Xvfb. False with the reason on failure.
  bool Ensure(std::string& error);
  bool Start(std::string& error);
  void Stop();
  bool started() const { return pid_ > 0; }
  const std::string& display() const { return display_; }

 private:
  int pid_ = -1;
  std::string display_;
  std::string previousDisplay_;
  bool hadDisplay_ = false;
};

}  // namespace render
