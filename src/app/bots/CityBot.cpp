/*
 * Drives a City match from the outside: it reads the game's managers, reports what changed since
 * the last frame and steers by triggering events. BeforeFrame looks for a new level and a new
 * player, steps the screen walker, watches the player and the AI holes and finally steers. That
 * order matters, because a swallower is found by comparing an AI's score now with the one WatchAI
 * stored a frame earlier. Kills and the match end arrive through EventCenter listeners, added in
 * the constructor and removed in the destructor. Times are game time in seconds.
 */
#include "app/bots/CityBot.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>

#include "city/ai/AIPlayerCtrl.h"
#include "city/hole/City_PlayerCtrl.h"
#include "city/hole/EatAICtrl.h"
#include "city/match/AIMgr.h"
#include "city/match/GameRootCtrl.h"
#include "city/match/RankingMgr.h"
#include "city/path/PathCtrl.h"
#include "city/path/PathVictimBase.h"
#include "city/path/VictimBase.h"
#include "city/ui/UIMgr.h"
#include "city/ui/UIName.h"
#include "city_foundation/Common.h"
#include "city_foundation/EventCenter.h"
#include "city_foundation/EventName.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace app {

namespace {
// Exists for its initialiser, which registers the factory under "city" during static
// initialisation, so nothing has to call it.
const bool kRegistered = [] {
  AutoplayRegistry::Register("city", [](const BotSettings& s) { return std::make_unique<CityBot>(s); });
  return true;
}();

constexpr double kReviveDelay = 1.0;
// Past the match end, in case the visit never gets back to the classic scene.
constexpr double kStopDelay = 10.0;
constexpr float kMapEdge = 95.0f;

// Avoids a minus sign on zero: -0.04 formats as "-0.0" and comes back as "0.0". The check fits one
// decimal, the default format.
std::string Fixed(double v, const char* format = "%.1f") {
  char buf[32];
  std::snprintf(buf, sizeof(buf), format, v);
  std::string s = buf;
  return s == "-0.0" ? "0.0" : s;
}
std::string Points(float v) { return std::to_string(static_cast<int>(std::lround(v))); }
std::string At(engine::Vector3 p) { return "(" + Fixed(p.x) + ", " + Fixed(p.z) + ")"; }
double Now() { return engine::Time::time(); }
}  // namespace

// The last detour argument gives the hand a sideways direction even when it has nothing to steer
// at, so a hole standing still without points can get going again.
CityBot::CityBot(const BotSettings& settings)
    : skill_(settings.skill),
      hand_(settings.skill, settings.seed),
      detour_(settings.skill.cityUnstickAfter, settings.skill.cityDetourFor, true) {
  City::EventCenter& ec = City::EventCenter::Inst();
  ec.AddEventListener(City::EventName::GameOver, City::Action<>(this, &CityBot::OnGameOver));
  ec.AddEventListener(City::EventName::UpdateKill, City::Action<City::City_PlayerCtrl*>(this, &CityBot::OnUpdateKill));
}

CityBot::~CityBot() {
  // The listeners point at this bot and must go before it does. With the event centre already gone
  // there is nothing to remove, and Inst() is not called.
  if (!City::EventCenter::HasInst()) return;
  City::EventCenter& ec = City::EventCenter::Inst();
  ec.RemoveEventListener(City::EventName::GameOver, City::Action<>(this, &CityBot::OnGameOver));
  ec.RemoveEventListener(City::EventName::UpdateKill, City::Action<City::City_PlayerCtrl*>(this, &CityBot::OnUpdateKill));
}

void CityBot::Say(const std::string& line) {
  char clock[32];
  std::snprintf(clock, sizeof(clock), "%6.2fs", Now());
  std::cout << "[city " << clock << "] " << line << std::endl;
}

void CityBot::BeforeFrame(engine::Engine&) {
  WatchLevel();
  WatchSetUp();
  // The walker needs a player to begin with, but once start is pressed it goes on without one,
  // since it still has to notice the return to the classic scene.
  if (player_ || screens_.started()) screens_.Step([this](const std::string& line) { Say(line); });
  // overAt_ is -1 until the match ends. A match over at 200 s ends the bot by the first frame from
  // 210 s.
  if (screens_.finished() || (overAt_ >= 0 && Now() >= overAt_ + kStopDelay)) done_ = true;
  City::City_PlayerCtrl* player = player_.get();
  if (!player) return;
  if (City::Common::Inst().isGame && !started_) {
    started_ = true;
    Say("match started");
  }
  WatchPlayer(*player);
  WatchAI();
  if (City::Common::Inst().isGame && player->gameObject()->activeSelf() && Now() >= nextSteer_) Steer(*player);
}

void CityBot::WatchLevel() {
  auto* root = engine::Object::FindObject<City::GameRootCtrl>();
  if (!root || !root->curLevelObj || root->curLevelObj.get() == level_.get()) return;
  level_ = root->curLevelObj;
  int victims = 0;
  for (City::VictimBase* v : level_->GetComponentsInChildren<City::VictimBase>(true))
    if (!dynamic_cast<City::PathVictimBase*>(v)) ++victims;
  size_t paths = level_->GetComponentsInChildren<City::PathCtrl>(true).size();
  std::string name = level_->name();
  if (size_t clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone);
  Say("level " + name + ": " + std::to_string(victims) + " victims, " + std::to_string(paths) + " paths");
}

void CityBot::WatchSetUp() {
  City::RankingMgr& ranking = City::RankingMgr::Inst();
  City::City_PlayerCtrl* player = ranking.GetPlayer();
  // With no player in the ranking the known one is kept. A different one starts the watch afresh,
  // dropping the old AI records.
  if (!player || player == player_.get()) return;
  player_ = player;
  ai_.clear();
  level_seen_ = player->BodySize();
  std::string line = "set up: player at " + At(player->transform()->position()) + "; AI ";
  bool first = true;
  for (auto& ai : City::AIMgr::Inst().aiPlayerList) {
    if (!ai) continue;
    ai_[ai.get()] = {};
    line += (first ? "" : ", ") + ai->Name();
    first = false;
  }
  Say(line);
}

void CityBot::WatchPlayer(City::City_PlayerCtrl& player) {
  bool active = player.gameObject()->activeSelf();
  if (!active && !swallowed_) {
    swallowed_ = true;
    swallowedAt_ = Now();
    City::AIPlayerCtrl* by = Swallower(player);
    Say("player (level " + std::to_string(player.BodySize()) + ") swallowed by " +
        (by ? by->Name() + " (level " + std::to_string(by->BodySize()) + ")" : std::string("no hole")));
  }
  // Swallowed at 40.0 s, the hole is revived in the first frame from 41.0 s, provided the match is
  // still running.
  if (swallowed_ && City::Common::Inst().isGame && Now() - swallowedAt_ >= kReviveDelay) {
    City::EventCenter::Inst().EventTrigger(City::EventName::Revive);
    City::UIMgr::Inst().HideUI(City::UIName::GameLoseUI);
    swallowed_ = false;
    // Should the hole come back smaller, the old mark would hide its growth until that size was
    // passed again.
    level_seen_ = player.BodySize();
    Say("player revived at level " + std::to_string(player.BodySize()) + " (subScore " + Points(player.SubScore()) + ")");
  }
  if (player.BodySize() > level_seen_) {
    level_seen_ = player.BodySize();
    Say("player grew to level " + std::to_string(level_seen_) + " (subScore " + Points(player.SubScore()) + ")");
  }
}

City::AIPlayerCtrl* CityBot::Swallower(City::City_PlayerCtrl& player) {
  // The player's last contact with an AI hole stays set after the contact ends (and the desktop key L swallows
  // the player with no hole at all): it is the swallower only if it is the bigger one and has just earned the
  // points a swallowed player gives.
  constexpr float kSwallowPoints = 10;
  auto* eat = player.GetComponentInChildren<City::EatAICtrl>(true);
  City::AIPlayerCtrl* by = eat ? eat->aiCtrl.get() : nullptr;
  if (!by || by->BodySize() <= player.BodySize()) return nullptr;
  // With 40 points stored a frame ago, 50 now makes this hole the swallower and 49 does not. A
  // hole without a record counts from 0.
  auto seen = ai_.find(by);
  float before = seen != ai_.end() ? seen->second.subScore : 0;
  return by->SubScore() - before >= kSwallowPoints ? by : nullptr;
}

// Has to run after WatchPlayer: storing the new score first would make the difference in Swallower
// zero.
void CityBot::WatchAI() {
  for (auto& ai : City::AIMgr::Inst().aiPlayerList) {
    if (!ai) continue;
    AIWatch& w = ai_[ai.get()];
    if (w.dead && !ai->IsDie())
      Say("AI " + ai->Name() + " back at level " + std::to_string(ai->BodySize()) + ", subScore " + Points(ai->SubScore()) +
          ", at " + At(ai->transform()->position()));
    w.dead = ai->IsDie();
    w.subScore = ai->SubScore();
  }
}

// Returns a point to head for, by priority: away from bigger holes in range, then the nearest
// smaller hole, then the nearest victim that fits, then the centre. Holes of the player's own
// level are ignored.
engine::Vector3 CityBot::Target(City::City_PlayerCtrl& player) const {
  engine::Vector3 me = player.transform()->position();
  int level = player.BodySize();
  engine::Vector3 flee;
  const City::AIPlayerCtrl* prey = nullptr;
  float preyDist = skill_.chaseReach;
  for (auto& ai : City::AIMgr::Inst().aiPlayerList) {
    if (!ai || ai->IsDie() || !ai->gameObject()->activeSelf()) continue;
    engine::Vector3 d = ai->transform()->position() - me;
    d.y = 0;
    float dist = d.magnitude();
    // For a level 6 hole the range is 10 + 12 = 22 units at dangerScale 1.
    if (ai->BodySize() > level && dist < (10.0f + 2.0f * static_cast<float>(ai->BodySize())) * skill_.dangerScale) {
      // Nearer holes push harder: one 4 units away weighs 0.25, one 10 away 0.1. The floor of 0.5
      // caps the weight at 2 and avoids a division by zero.
      flee = flee - d.normalized() * (1.0f / std::max(dist, 0.5f));
    } else if (ai->BodySize() < level && dist < preyDist) {
      prey = ai.get();
      preyDist = dist;
    }
  }
  if (flee.sqrMagnitude() > 0) return me + flee.normalized() * 10.0f;
  if (prey) return prey->transform()->position();
  // A point mirrored through the origin: from (30, 40) it is (-30, -40), and the way there, (-60,
  // -80), leads across the centre.
  engine::Vector3 best = -me;  // nothing in reach: towards the centre of the city
  float bestDist = std::numeric_limits<float>::infinity();
  for (engine::Collider* c : engine::Physics::OverlapSphere(me, skill_.victimReach, engine::LayerMask::GetMask({"Obstacle"}))) {
    auto* v = c->GetComponentInParent<City::VictimBase>();
    if (!v || v->BodySize() > level) continue;
    float d = (c->transform()->position() - me).sqrMagnitude();
    if (d < bestDist) {
      bestDist = d;
      best = c->transform()->position();
    }
  }
  return best;
}

void CityBot::Steer(City::City_PlayerCtrl& player) {
  nextSteer_ = Now() + skill_.cityEvery;
  engine::Vector3 me = player.transform()->position();
  engine::Vector3 to = Target(player) - me;
  // Comes after the choice of target, so the edge overrides even flight from a bigger hole.
  if (std::fabs(me.x) > kMapEdge || std::fabs(me.z) > kMapEdge) to = -me;
  to.y = 0;
  engine::Vector2 dir =
      to.sqrMagnitude() < 0.01f ? engine::Vector2(0, 0) : hand_.Aim(engine::Vector2(to.x, to.z).normalized());
  dir = detour_.Apply(player.SubScore(), dir, Now());
  // Compares with the last direction sent, not the last one computed, so small turns add up until
  // they pass the threshold, about 3 degrees between unit directions.
  if ((dir - lastDir_).magnitude() < 0.05f) return;
  lastDir_ = dir;
  City::EventCenter::Inst().EventTrigger(City::EventName::CheckDir, dir);
}

void CityBot::OnUpdateKill(City::City_PlayerCtrl* player) {
  auto* eat = player ? player->GetComponentInChildren<City::EatAICtrl>(true) : nullptr;
  City::AIPlayerCtrl* ai = eat ? eat->aiCtrl.get() : nullptr;
  if (!ai) return;
  Say("player (level " + std::to_string(player->BodySize()) + ") swallowed AI " + ai->Name() + " (level " +
      std::to_string(ai->BodySize()) + ", subScore " + Points(ai->SubScore()) + ")");
}

void CityBot::OnGameOver() {
  // A repeated event neither moves the stop time nor prints the ranking twice.
  if (overAt_ >= 0) return;
  overAt_ = Now();
  Say("match over");
  PrintRanking();
}

void CityBot::PrintRanking() {
  City::RankingMgr& r = City::RankingMgr::Inst();
  std::vector<City::PlayerBase*> ranking = r.GetRankingByScore();
  for (size_t i = 0; i < ranking.size(); ++i) {
    City::PlayerBase* hole = ranking[i];
    bool isPlayer = static_cast<const void*>(hole) == static_cast<const void*>(r.GetPlayer());
    Say("rank " + std::to_string(i + 1) + ": " + hole->Name() + (isPlayer ? " (player)" : "") + " level " +
        std::to_string(hole->BodySize()) + ", " + Points(hole->SubScore()) + " pts");
  }
  int kills = player_ ? player_->Kill() : 0;
  Say("player place " + std::to_string(r.GetPlayerRankIndex() + 1) + " of " + std::to_string(ranking.size()) + ", kills " +
      std::to_string(kills));
}

void CityBot::Finish(engine::Engine&) {
  if (overAt_ < 0) Say("stopped before the match ended" + std::string(started_ ? "" : " (it never started)"));
}

}  // namespace app
