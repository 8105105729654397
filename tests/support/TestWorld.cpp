/*
 * Builds the headless test environment: a temporary folder, a log sink and an engine that advances
 * only when a test asks for frames. Input calls only queue events; a later frame consumes them.
 */
#include "support/TestWorld.h"

#include <atomic>
#include <fstream>
#include <random>

#include <unistd.h>

#include "engine/input/Input.h"
#include "platform/PlayerPrefs.h"

namespace maw::test {

LogCapture::LogCapture() {
  // The sink holds this object's address, so the capture must stay in place until the destructor
  // removes the sink.
  sink_ = engine::Debug::AddSink([this](engine::LogLevel l, std::string_view t) { lines_.push_back({l, std::string(t)}); });
}

LogCapture::~LogCapture() { engine::Debug::RemoveSink(sink_); }

bool LogCapture::Contains(const std::string& text) const {
  for (auto& l : lines_)
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(engine::LogLevel level) const {
  int n = 0;
  for (auto& l : lines_)
    if (l.level == level) ++n;
  return n;
}

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  // The counter separates folders within one process, the process id separates parallel runs, and
  // the random part avoids folders left by an earlier process with the same id.
  auto base = std::filesystem::temp_directory_path() /
              ("maw-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" + std::to_string(rd()));
  std::filesystem::create_directories(base);
  path_ = base.string();
}

TempDir::~TempDir() {
  std::error_code ec;
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

void TempDir::Write(const std::string& name, const std::string& content) const {
  auto p = std::filesystem::path(path_) / name;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << content;
}

TestWorld::TestWorld() : TestWorld(Options{}) {}

TestWorld::TestWorld(Options options) : frameTime_(options.frameTime) {
  engine::Debug::SetConsoleEnabled(false);
  // A folder chosen by the caller is kept; dataDir() still names the temporary one.
  if (options.config.dataDir.empty()) options.config.dataDir = data_.path();
  // Every world keeps its preferences in its own folder, never in the player's.
  platform::PlayerPrefs::Open(options.config.dataDir);
  engine_ = std::make_unique<engine::Engine>(std::move(options.config));
}

TestWorld::~TestWorld() {
  // The engine ends before the preferences close, so objects that save while being destroyed still
  // reach them. The folder, a member, is removed after both.
  engine_.reset();
  platform::PlayerPrefs::Close();
}

void TestWorld::step(int frames) {
  for (int i = 0; i < frames; ++i) engine_->Frame(frameTime_);
}

void TestWorld::advance(double seconds) {
  // The small margin absorbs rounding: sixty frames of 1/60 s may add up to just under one second,
  // and without it a 61st would run.
  double target = engine_->time().unscaledTime + seconds - 1e-9;
  while (engine_->time().unscaledTime < target) engine_->Frame(frameTime_);
}

namespace {
engine::InputEvent Pointer(engine::InputEvent::Kind k, engine::Vector2 p, int pointer) {
  engine::InputEvent e;
  e.kind = k;
  e.position = p;
  e.pointer = pointer;
  return e;
}
engine::InputEvent KeyEvent(engine::InputEvent::Kind k, engine::KeyCode key) {
  engine::InputEvent e;
  e.kind = k;
  e.key = key;
  return e;
}
}  // namespace

void TestWorld::pointerDown(engine::Vector2 p, int pointer) {
  engine_->input().Push(Pointer(engine::InputEvent::Kind::PointerDown, p, pointer));
}
void TestWorld::pointerMove(engine::Vector2 p, int pointer) {
  engine_->input().Push(Pointer(engine::InputEvent::Kind::PointerMove, p, pointer));
}
void TestWorld::pointerUp(engine::Vector2 p, int pointer) {
  engine_->input().Push(Pointer(engine::InputEvent::Kind::PointerUp, p, pointer));
}
void TestWorld::tap(engine::Vector2 p) {
  pointerDown(p);
  step();
  // Only queued: the step above consumed the press, but the release waits for the next frame the
  // caller runs.
  pointerUp(p);
}
void TestWorld::keyDown(engine::KeyCode k) { engine_->input().Push(KeyEvent(engine::InputEvent::Kind::KeyDown, k)); }
void TestWorld::keyUp(engine::KeyCode k) { engine_->input().Push(KeyEvent(engine::InputEvent::Kind::KeyUp, k)); }
void TestWorld::key(engine::KeyCode k) {
  keyDown(k);
  step();
  keyUp(k);
}

std::string FixturePath(const std::string& relative) { return std::string(MAW_TEST_FIXTURES) + "/" + relative; }
std::string AssetsPath() { return std::string(MAW_SOURCE_DIR) + "/assets"; }

}  // namespace maw::test
