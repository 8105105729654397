#pragma once
#include <string>
#include <vector>

#include "foundation/GameConfigDataBase.h"

namespace classic {

// Growth thresholds of the hole: the record at list position n holds the run score of growth step n.
class HoleLevel : public GameConfigDataBase {
 public:
  int id = 0;
  int score = 0;
  std::string getFilePath() const override { return "HoleLevel"; }
  static const std::vector<ConfigField>& Fields();
};

// Hole skins in shop order; name is the animation state and the icon stem, unlock_price is in diamonds.
class HoleSkin : public GameConfigDataBase {
 public:
  int id = 0;
  std::string name;
  int type = 0;
  bool is_unlock = false;
  int unlock_type = 0;
  int unlock_price = 0;
  std::string getFilePath() const override { return "HoleSkin"; }
  static const std::vector<ConfigField>& Fields();
};

// Localized texts by key.
class LanguageConfig : public GameConfigDataBase {
 public:
  std::string key;
  std::string Unspecified;
  std::string ChineseSimplified;
  std::string ChineseTraditional;
  std::string English;
  std::string getFilePath() const override { return "LanguageConfig"; }
  static const std::vector<ConfigField>& Fields();
};

// Per level number: the score target of the level (also the boss's hit points).
class Levels : public GameConfigDataBase {
 public:
  int id = 0;
  int experience = 0;
  std::string getFilePath() const override { return "Levels"; }
  static const std::vector<ConfigField>& Fields();
};

// Per obstacle kind (list position 0-11): hole size needed to capture it, its score, its icon name.
class Obstacles : public GameConfigDataBase {
 public:
  int id = 0;
  std::string name;
  int size = 0;
  int experience = 0;
  std::string getFilePath() const override { return "Obstacles"; }
  static const std::vector<ConfigField>& Fields();
};

// Upgrade prices in coins: positions 0-8 time, 9-17 size, 18-26 power.
class PropLevel : public GameConfigDataBase {
 public:
  int id = 0;
  int price = 0;
  std::string introduce;
  std::string getFilePath() const override { return "PropLevel"; }
  static const std::vector<ConfigField>& Fields();
};

// Reads the six tables the classic mode cannot run without into the cache: a damaged or missing one throws
// ConfigError or CsvError naming it, before any screen depends on it.
void ReadEveryTable();

}  // namespace classic
