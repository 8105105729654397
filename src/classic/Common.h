#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "foundation/ConfigRecords.h"
#include "foundation/Singletons.h"

namespace engine {
class Canvas;
}

namespace classic {

// Number of obstacle kinds (index 0-11): tag, Obstacles row, swallow count list and projectile template.
inline constexpr int kObstacleKindCount = 12;

// The state of the current classic run and shortcuts to the config tables. Created on first use (the tables are
// read then) and kept for the whole process; the screens and the hole set the run values before each run.
class Common : public Singleton<Common> {
 public:
  engine::Ref<engine::Canvas> _canvas;
  engine::Vector2 _joystickPos{0, 0};
  int _gameTimer = 20;
  int _addTimer = 0;
  int _downSpeed = 500;
  float _bodySize = 1;
  int _maxLevel = 9;
  bool _isMagnet = false;
  bool _isaddSpeed = false;
  int _levelMaxChild = 0;
  int _levelCurChild = 0;
  int _levelMaxNum = 12;
  float _curGameScore = 0;
  std::vector<std::shared_ptr<const Levels>> _levelses;
  std::vector<std::shared_ptr<const Obstacles>> _obstacleses;
  std::vector<std::shared_ptr<const HoleSkin>> _holeSkins;
  std::vector<std::shared_ptr<const PropLevel>> _PropLevels;
  std::array<std::vector<int>, kObstacleKindCount> _obstacleArr;
  int curIndex = 0;
  bool _isGame = false;
  bool _isNewProperty = false;
  bool _isSkinTrial = false;
  // No trial skin chosen for the run.
  static constexpr int kNoSkinTrial = -999;
  int _curSkinTrialIndex = kNoSkinTrial;

  // Run score back to 0 and every per-kind swallow list emptied (the main screen calls it when it opens).
  void initMessage();

  // floor(value x 10^digits + 0.5) / 10^digits as an integer (digits 0: nearest integer, halves up).
  static int Round(float value, int digits);
  // Seconds as "m:ss" after dropping whole hours (75 -> "1:15", 5 -> "0:05"). Negative or non-finite times
  // read as 0, so a timer pushed below zero shows "0:00".
  static std::string FloatForTime(float time);

  // The Levels row of a level number. Level numbers past the table keep the last row (its target stays the
  // target of every later level); negative numbers take the first. Null only when the table is empty.
  std::shared_ptr<const Levels> GetLevelsRow(int outLevel) const;
  // GetLevelsRow(outLevel)->experience, or 0 when the table is empty.
  int LevelExperience(int outLevel) const;
  // The Obstacles row of a kind index, or null when the index is outside the table.
  std::shared_ptr<const Obstacles> GetObstaclesRow(int index) const;
  // The run's full time in seconds: _addTimer + the saved TimerLevel + 20 (what _gameTimer starts a run at).
  int FullRunTime() const;
  // The skin the hole wears in the finishing stages: the trial skin when one is chosen, else the saved one.
  // Empty when that index is outside the HoleSkin table.
  std::string StageSkinName() const;

 private:
  friend class Singleton<Common>;
  // Reads Levels, Obstacles, HoleSkin and PropLevel (ConfigError when a table cannot be loaded).
  Common();
};

}  // namespace classic
