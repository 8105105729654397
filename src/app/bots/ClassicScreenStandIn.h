#pragma once
#include <any>
#include <string>

namespace app {

// What the classic screens do for a headless run until their issue lands: exactly the calls their descriptions
// name, nothing more (no texts, no ads, no coins). The bot calls it where a player would touch a screen; it
// goes away with the real screens.
class ClassicScreenStandIn {
 public:
  ClassicScreenStandIn();
  ~ClassicScreenStandIn();
  ClassicScreenStandIn(const ClassicScreenStandIn&) = delete;
  ClassicScreenStandIn& operator=(const ClassicScreenStandIn&) = delete;

  // The main screen opening: run values reset, the run's time and the hole's size from the upgrades,
  // "updateGameBody", and the saved skin back on the hole.
  void OpenMenu();
  // A touch on the play field: the level run starts (the main-game procedure shows the in-level screen).
  void TouchPlayField();
  // The in-level screen's first frame: the run is on, extra time spent, any skin trial used up.
  void StartRun();
  // A fire button's request, as the hold-to-fire button sends it.
  void FireRequest(int kind);
  // The result screen's close, without the payout: the finished stage's end event, the model of the next run
  // remembered, one more finished run counted, saved, and the main screen shown.
  void CloseResults();

  // Seconds from "gameOver" to "runCamera": the banner's two one-second slides.
  static constexpr double kBannerSeconds = 2.0;

  // Called every frame: sends "runCamera" once the banner has left.
  void Tick(double now);

 private:
  void OnGameOver(const std::string& event_name, const std::any& udata);

  double runCameraAt_ = -1;
  bool listening_ = false;
};

}  // namespace app
