/*
 * Steers the bots: SteeringSkill holds the tuning of a level, SteeringHand turns a direction by a
 * seeded random error, and SteeringDetour sends a bot sideways when its progress stands still.
 */
#include "app/bots/BotSkill.h"

#include <cmath>
#include <numbers>

namespace app {

SteeringSkill SteeringSkill::For(Level level) {
  SteeringSkill s;
  s.level = level;
  // Normal matches neither branch and keeps the member defaults.
  if (level == Level::Weak) {
    s.lookEvery = 0.45;
    s.cityEvery = 0.6;
    s.aimError = 35;
    s.dangerScale = 0.5f;
    s.chaseReach = 15;
    s.victimReach = 25;
  } else if (level == Level::Strong) {
    // Measured with maw-balance: aiming more often than every 0.2 s, or fleeing earlier, costs City points;
    // looking further for prey and victims, and a detour when stuck, gain them.
    s.chaseReach = 35;
    s.victimReach = 60;
    s.unstickAfter = 5;
    s.cityUnstickAfter = 4;
  }
  return s;
}

bool SteeringSkill::Parse(const std::string& name, Level& out) {
  if (name == "weak") out = Level::Weak;
  else if (name == "normal") out = Level::Normal;
  else if (name == "strong") out = Level::Strong;
  else return false;
  return true;
}

SteeringHand::SteeringHand(const SteeringSkill& skill, uint64_t seed)
    : aimError_(skill.aimError), state_(seed ^ 0x6d61772d68616e64ull) {}

double SteeringHand::Next() {
  // splitmix64
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  z ^= z >> 31;
  // The top 53 bits fill a double's precision, giving a value from 0 up to but not including 1.
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

engine::Vector2 SteeringHand::Aim(engine::Vector2 dir) {
  if (aimError_ <= 0 || dir.sqrMagnitude() == 0) return dir;
  // With an error of 35, a draw of 0.75 turns the direction by 17.5 degrees; its length stays.
  double a = (Next() * 2.0 - 1.0) * aimError_ * std::numbers::pi / 180.0;
  float c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
  return {dir.x * c - dir.y * s, dir.x * s + dir.y * c};
}

engine::Vector2 SteeringDetour::Apply(double progress, engine::Vector2 dir, double now) {
  if (after_ <= 0) return dir;
  if (progress != seen_) {
    seen_ = progress;
    progressAt_ = now;
  } else if (now - progressAt_ >= after_ && now >= until_) {
    float side = (detours_++ % 2 == 0) ? 1.0f : -1.0f;
    detour_ = {-dir.y * side, dir.x * side};
    if (sidewaysWhenStill_ && detour_.sqrMagnitude() == 0) detour_ = {side, 0};
    until_ = now + lasting_;
    // Waiting restarts at the detour's end: with after_ 5 and lasting_ 2, progress stuck since 10
    // detours from 15 to 17 and, still stuck, again at 22.
    progressAt_ = until_;
  }
  return now < until_ && detour_.sqrMagnitude() > 0 ? detour_ : dir;
}

}  // namespace app
