#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

// A bot that plays a mode headless and prints what happens in plain lines. Bots register by mode name.
class AutoplayBot {
 public:
  virtual ~AutoplayBot() = default;
  // The scene the bot plays in.
  virtual std::string scene() const = 0;
  // Called once per frame before the engine runs it.
  virtual void BeforeFrame(engine::Engine& engine) = 0;
  // True when the bot has seen enough (the run may end early).
  virtual bool done() const { return false; }
  // Closing lines (summary) when the run ends.
  virtual void Finish(engine::Engine& /*engine*/) {}
};

class AutoplayRegistry {
 public:
  using Factory = std::function<std::unique_ptr<AutoplayBot>()>;
  static void Register(const std::string& mode, Factory factory);
  static std::unique_ptr<AutoplayBot> Create(const std::string& mode);
  static std::vector<std::string> modes();
};

}  // namespace app
