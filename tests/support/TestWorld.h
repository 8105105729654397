#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace maw::test {

// Logs written while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  struct Line {
    engine::LogLevel level;
    std::string text;
  };
  const std::vector<Line>& lines() const { return lines_; }
  bool Contains(const std::string& text) const;
  int Count(engine::LogLevel level) const;
  void Clear() { lines_.clear(); }

 private:
  int sink_;
  std::vector<Line> lines_;
};

// A folder under the system temp dir, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  void Write(const std::string& name, const std::string& content) const;

 private:
  std::string path_;
};

// The headless harness: an engine on a virtual clock, a scripted pointer and keyboard, a preferences folder in
// a temporary directory and captured logs.
class TestWorld {
 public:
  struct Options {
    engine::EngineConfig config;
    double frameTime = 1.0 / 60.0;
    // Frames of 1/8 s: every time in a test is then exact in binary.
    static Options EighthFrames() {
      Options o;
      o.frameTime = 0.125;
      return o;
    }
  };
  TestWorld();
  explicit TestWorld(Options options);
  ~TestWorld();

  engine::Engine& engine() { return *engine_; }
  LogCapture& logs() { return logs_; }
  const std::string& dataDir() const { return data_.path(); }

  void step(int frames = 1);
  // Runs whole frames until at least the given virtual seconds have passed.
  void advance(double seconds);
  double frameTime() const { return frameTime_; }

  // Scripted pointer (pixels, origin bottom-left) and keys; they take effect on the next frame.
  void pointerDown(engine::Vector2 p, int pointer = 0);
  void pointerMove(engine::Vector2 p, int pointer = 0);
  void pointerUp(engine::Vector2 p, int pointer = 0);
  void tap(engine::Vector2 p);  // down and up in the next frame
  void keyDown(engine::KeyCode k);
  void keyUp(engine::KeyCode k);
  void key(engine::KeyCode k);  // down and up in the next frame

 private:
  TempDir data_;
  LogCapture logs_;
  double frameTime_;
  std::unique_ptr<engine::Engine> engine_;
};

// Folder of the test fixtures (tests/) and of the repository's assets.
std::string FixturePath(const std::string& relative);
std::string AssetsPath();

}  // namespace maw::test
