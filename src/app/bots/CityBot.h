#pragma once
#include <map>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/bots/CityScreenWalker.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace City {
class AIPlayerCtrl;
class City_PlayerCtrl;
}  // namespace City

namespace app {

// Plays a City visit headless: walks the menu's screens and presses start (CityScreenWalker), steers the
// player's hole through "CheckDir" (away from bigger holes, after smaller ones, else to the nearest victim it
// can swallow; how often it looks again and how far it sees come from its hand), revives a second after the hole
// is swallowed (standing in for a rewarded video), takes the
// reward at the ranking and stops once the visit is back in the classic scene. It prints the level, the set-up,
// growth, swallows, returns, revives, the final ranking, every screen change and the coins paid.
class CityBot : public AutoplayBot {
 public:
  explicit CityBot(const BotSettings& settings = {});
  ~CityBot() override;
  std::string scene() const override { return "cityScenesMain"; }
  void BeforeFrame(engine::Engine& engine) override;
  bool done() const override { return done_; }
  void Finish(engine::Engine& engine) override;

 private:
  struct AIWatch {
    bool dead = false;
    float subScore = 0;  // at the end of the last frame watched
  };
  void Say(const std::string& line);
  void WatchLevel();
  void WatchSetUp();
  void WatchPlayer(City::City_PlayerCtrl& player);
  City::AIPlayerCtrl* Swallower(City::City_PlayerCtrl& player);
  void WatchAI();
  void Steer(City::City_PlayerCtrl& player);
  engine::Vector3 Target(City::City_PlayerCtrl& player) const;
  void OnGameOver();
  void OnUpdateKill(City::City_PlayerCtrl* player);
  void PrintRanking();

  engine::Ref<engine::GameObject> level_;
  engine::Ref<City::City_PlayerCtrl> player_;
  std::map<const City::AIPlayerCtrl*, AIWatch> ai_;
  CityScreenWalker screens_;
  SteeringSkill skill_;
  SteeringHand hand_;
  SteeringDetour detour_;  // after a while without points
  bool started_ = false;
  int level_seen_ = 1;
  bool swallowed_ = false;
  double swallowedAt_ = 0;
  double nextSteer_ = 0;
  engine::Vector2 lastDir_;
  double overAt_ = -1;
  bool done_ = false;
};

}  // namespace app
