#pragma once
#include <any>
#include <memory>
#include <string>

#include "app/Autoplay.h"
#include "app/bots/ClassicScreenStandIn.h"

namespace app {

// Plays classic level runs headless and prints what happens: the boot, the menu, then one line per run once its
// outcome is saved (level, layout, stage, what was swallowed, score, banked score against the target, the
// multiplier step, and whether the level was passed). In a run it steers to the nearest obstacle it can
// capture, or else the nearest one; in the over stage it presses after half a second and sweeps; in the boss
// stage it holds each unlocked item button in turn from the first second; it closes the result screen after a
// second. It stops after three passes or twelve runs (or at --seconds/--frames) with a summary.
class ClassicBot : public AutoplayBot {
 public:
  static constexpr int kMaxPasses = 3;
  static constexpr int kMaxRuns = 12;

  ClassicBot();
  ~ClassicBot() override;
  std::string scene() const override { return "sceneMain"; }
  void BeforeFrame(engine::Engine& engine) override;
  bool done() const override { return done_; }
  void Finish(engine::Engine& engine) override;

 private:
  enum class Phase { Boot, Menu, Run, Over, Boss, Results };

  void Say(const std::string& line);
  void Listen(bool on);
  void OnEvent(const std::string& event_name, const std::any& udata);
  void WatchProcedure();
  void DescribeMenu();
  void OpenMenu(double now);
  void StartRun(double now);
  void Steer();
  void PlayOver(engine::Engine& engine, double now);
  void PlayBoss(double now);
  void ReportRun();

  ClassicScreenStandIn screens_;
  Phase phase_ = Phase::Boot;
  std::string procedure_;
  double since_ = -1;  // start of the current phase, game seconds
  bool menuDescribed_ = false;
  bool done_ = false;
  bool listening_ = false;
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
  bool pressed_ = false, stageOver_ = false;
  int holding_ = -1;
  double lastRequest_ = 0;
};

}  // namespace app
