#pragma once
#include <functional>
#include <set>
#include <string>

namespace app {

// The City bot's hand on the screens: a second after the menu opens it walks through the store (the selected
// skin pressed again), the level list, the sign-in (a claim when one is due) and the settings, then presses
// start; at the ranking it asks for the doubled reward and then takes it as it is; it is done once the visit
// is back in the classic scene. It reports every screen change and every change of coins and diamonds.
class CityScreenWalker {
 public:
  using Say = std::function<void(const std::string&)>;

  // Once per frame, before the engine runs it.
  void Step(const Say& say);
  bool started() const { return started_; }
  bool finished() const { return finished_; }

 private:
  void ReportScreens(const Say& say);
  void ReportWallet(const Say& say);
  void WalkMenu();
  void TakeReward();

  std::set<std::string> open_;
  int coin_ = -1, diamond_ = -1;
  double menuSince_ = -1, nextPress_ = 0, rankingSince_ = -1;
  size_t menuStep_ = 0;
  int rewardStep_ = 0;
  bool started_ = false, leftCity_ = false, finished_ = false;
};

}  // namespace app
