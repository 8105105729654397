#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/bots/BotSkill.h"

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

// How a bot is to play: its hand, the seed of the hand's noise, and how far the classic bot goes (it stops after
// `passes` passes or four times as many runs).
struct BotSettings {
  SteeringSkill skill;
  uint64_t seed = 1;
  int passes = 3;
};

class AutoplayRegistry {
 public:
  using Factory = std::function<std::unique_ptr<AutoplayBot>(const BotSettings&)>;
  static void Register(const std::string& mode, Factory factory);
  static std::unique_ptr<AutoplayBot> Create(const std::string& mode, const BotSettings& settings = {});
  static std::vector<std::string> modes();
};

}  // namespace app
