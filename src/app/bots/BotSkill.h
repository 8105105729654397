#pragma once
#include <cstdint>
#include <string>

#include "engine/math/Vector2.h"

namespace app {

// How well a bot's hand steers (maw --skill). Normal is the bots as they always played; a weak hand looks
// again less often, strays in its aim and sees danger late; a strong one looks further for prey and victims,
// and when its hole has swallowed nothing for a while it takes a detour rather than pressing on at a target it
// cannot reach.
struct SteeringSkill {
  enum class Level { Weak, Normal, Strong };

  Level level = Level::Normal;
  double lookEvery = 0;   // classic: seconds between fresh aims (0: every frame)
  double cityEvery = 0.2;  // City: seconds between fresh aims
  float aimError = 0;     // degrees, either way
  float dangerScale = 1;  // City: how far off a bigger hole is noticed, against the normal distance
  float chaseReach = 25;  // City: how far off a smaller hole is chased
  float victimReach = 40; // City: how far off victims are looked for
  double unstickAfter = 0;  // classic: seconds without a swallow before a detour (0: never)
  double detourFor = 0.6;   // classic: seconds of detour
  double cityUnstickAfter = 0;  // City: seconds without points before a detour (0: never)
  double cityDetourFor = 1.5;

  static SteeringSkill For(Level level);
  // "weak", "normal" or "strong"; false for anything else.
  static bool Parse(const std::string& name, Level& out);
};

// The hand's own noise: a fixed sequence per seed, apart from the game's random source (which the bots must
// not draw from, or the game would play differently).
class SteeringHand {
 public:
  SteeringHand(const SteeringSkill& skill, uint64_t seed);
  // The direction as the hand aims it: unchanged without an aim error.
  engine::Vector2 Aim(engine::Vector2 dir);

 private:
  double Next();  // uniform in [0, 1)

  float aimError_;
  uint64_t state_;
};

// A hand's way out when its hole stops getting anywhere: once `progress` has stayed the same for `after` seconds
// it steers across the way it was going for `lasting` seconds, one side then the other. Never with `after` 0.
class SteeringDetour {
 public:
  // A still direction (nothing to steer at) detours to the side when sidewaysWhenStill, else stays still.
  SteeringDetour(double after, double lasting, bool sidewaysWhenStill)
      : after_(after), lasting_(lasting), sidewaysWhenStill_(sidewaysWhenStill) {}
  // The direction to steer in at game time `now`.
  engine::Vector2 Apply(double progress, engine::Vector2 dir, double now);
  // Watches afresh from the next call (a new run); the sides keep alternating.
  void Restart() {
    seen_ = -1;
    until_ = -1;
  }

 private:
  double after_, lasting_;
  bool sidewaysWhenStill_;
  double seen_ = -1, progressAt_ = 0, until_ = -1;
  engine::Vector2 detour_;
  int detours_ = 0;
};

}  // namespace app
