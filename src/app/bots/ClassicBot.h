#pragma once
#include <any>
#include <string>

#include "app/Autoplay.h"
#include "classic/HoleAutopilot.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
}

namespace app {

// Plays classic level runs headless through the real screens, as a player's finger would, and prints what
// happens. On the menu it reads the level, the coins and the upgrades, buys the cheapest upgrade it can pay,
// then presses the play field and steers with the held finger (towards the nearest obstacle it can capture; a
// weak hand looks again less often and strays). It slides in the over stage, holds the item buttons in the boss
// stage, reads the result screen's offer and closes it, and reports the payout. One line per step that matters;
// it stops after three passes or twelve runs (--autoplay-passes N: N passes or 4N runs), or at
// --seconds/--frames, with a summary.
class ClassicBot : public AutoplayBot {
 public:
  explicit ClassicBot(const BotSettings& settings = {});
  ~ClassicBot() override;
  std::string scene() const override { return "sceneMain"; }
  void BeforeFrame(engine::Engine& engine) override;
  bool done() const override { return done_; }
  void Finish(engine::Engine& engine) override;

 private:
  enum class Phase { Boot, Menu, Run, Banner, Over, Boss, Results, Payout };

  void Say(const std::string& line);
  void Listen(bool on);
  void OnEvent(const std::string& event_name, const std::any& udata);
  void WatchProcedure();
  void Enter(Phase phase, double now);

  void PlayMenu(engine::Engine& engine, double now);
  void DescribeMenu();
  bool BuyUpgrade(engine::Engine& engine);
  void ReportPurchase();
  void StartRun(engine::Engine& engine);
  void Steer(engine::Engine& engine);
  void PlayOver(engine::Engine& engine, double now);
  void PlayBoss(engine::Engine& engine, double now);
  void ReadResults();
  void ReportOffer();
  // Closes what covers the screens (a full-screen ad, the City invitation) as a player would; true while it
  // does (the phase waits).
  bool CloseAdOverlay(engine::Engine& engine);
  // Taps an overlay's close button and waits for the overlay to go.
  void Close(engine::Engine& engine, engine::GameObject* overlay, engine::GameObject* button);
  void ReportPayout();

  // The finger: one pointer, pressed, moved or lifted; a tap lifts it on the next frame.
  void Down(engine::Engine& engine, engine::Vector2 at);
  void Move(engine::Engine& engine, engine::Vector2 at);
  void Up(engine::Engine& engine);
  void Tap(engine::Engine& engine, engine::GameObject* target);
  static engine::Vector2 Centre();

  classic::HoleAutopilot autopilot_;
  SteeringSkill skill_;
  SteeringHand hand_;
  SteeringDetour detour_;  // after a while without a swallow
  int maxPasses_, maxRuns_;
  double nextLook_ = 0;
  Phase phase_ = Phase::Boot;
  std::string procedure_;
  double since_ = -1;  // start of the current phase, game seconds
  bool done_ = false;
  bool listening_ = false;
  bool down_ = false, liftNext_ = false;
  engine::Vector2 at_;

  // Menu visit.
  bool described_ = false, buying_ = false;
  std::string bought_;
  int coinsBefore_ = 0, levelBefore_ = 0;
  // The run in progress, as it stood when it began.
  struct Run {
    int number = 0;
    int level = 0;
    float banked = 0;
    int target = 0;
    std::string layout;
    std::string stage;
  } run_;
  int runs_ = 0, passes_ = 0;
  // Stage play.
  bool stageOver_ = false, fired_ = false;
  int holding_ = -1;
  // Results.
  bool closed_ = false, offered_ = false;
  int coinsAtResults_ = 0;
  // The overlay being closed, until it has gone.
  engine::Ref<engine::GameObject> closing_, closeButton_;
  double closingSince_ = 0;
};

}  // namespace app
