/*
 * Holds the run's shared state and answers lookups in the config tables, which the constructor
 * reads once. The lookups treat a bad index differently: level numbers are clamped to the table,
 * obstacle kinds give null and skins an empty name.
 */
#include "classic/Common.h"

#include <cmath>
#include <cstdio>

#include "foundation/GameLocalMgr.h"

namespace classic {

Common::Common()
    : _levelses(GameConfigDataBase::GetConfigDatas<Levels>()),
      _obstacleses(GameConfigDataBase::GetConfigDatas<Obstacles>()),
      _holeSkins(GameConfigDataBase::GetConfigDatas<HoleSkin>()),
      _PropLevels(GameConfigDataBase::GetConfigDatas<PropLevel>()) {}

void Common::initMessage() {
  _curGameScore = 0;
  for (auto& list : _obstacleArr) list.clear();
}

int Common::Round(float value, int digits) {
  double scale = std::pow(10.0, digits);
  double y = std::floor(static_cast<double>(value) * scale + 0.5);
  // The cast drops decimals that digits kept: 1.26 with digits 1 becomes 13, then 1.3, then 1.
  return static_cast<int>(y / scale);
}

std::string Common::FloatForTime(float time) {
  // Must precede the cast, as converting NaN or infinity to int is undefined. Further down, 3675 s
  // leaves 75, shown as "1:15".
  if (!std::isfinite(time) || time < 0) time = 0;
  int seconds = static_cast<int>(std::fmod(time, 3600.0f));
  char buf[16];
  std::snprintf(buf, sizeof(buf), "%d:%02d", seconds / 60, seconds % 60);
  return buf;
}

std::shared_ptr<const Levels> Common::GetLevelsRow(int outLevel) const {
  if (_levelses.empty()) return nullptr;
  if (outLevel < 0) return _levelses.front();
  if (outLevel >= static_cast<int>(_levelses.size())) return _levelses.back();
  return _levelses[static_cast<size_t>(outLevel)];
}

int Common::LevelExperience(int outLevel) const {
  auto row = GetLevelsRow(outLevel);
  return row ? row->experience : 0;
}

int Common::FullRunTime() const { return _addTimer + GameLocalMgr::Instance().TimerLevel() + 20; }

std::shared_ptr<const Obstacles> Common::GetObstaclesRow(int index) const {
  if (index < 0 || index >= static_cast<int>(_obstacleses.size())) return nullptr;
  return _obstacleses[static_cast<size_t>(index)];
}

std::string Common::StageSkinName() const {
  // A chosen trial index outside the table gives an empty name; the saved skin isn't tried
  // instead.
  int index = _curSkinTrialIndex != kNoSkinTrial ? _curSkinTrialIndex : GameLocalMgr::Instance().holeIndex();
  if (index < 0 || index >= static_cast<int>(_holeSkins.size())) return "";
  return _holeSkins[static_cast<size_t>(index)]->name;
}

}  // namespace classic
