#pragma once
#include <string>
#include <vector>

#include "city_foundation/data/GameConfigDataBase.h"

namespace engine {
enum class SystemLanguage;
}

// The four City tables. Users index them by row position, not by id; giving each row its position as id keeps
// both the same. (In a namespace of their own: the victim components of the level share the name Victim.)
namespace City::Data {

// A kind of victim: its size level (holes need at least this level) and the score it is worth.
class Victim : public GameConfigDataBase {
 public:
  int id = 0;
  std::string name;
  int size = 0;
  int experience = 0;
  std::string getFilePath() const override { return "Victim"; }
  static const std::vector<ConfigField>& Fields();
};

// A hole size level: the score needed to grow from it to the next.
class GulpvaleLevel : public GameConfigDataBase {
 public:
  int id = 0;
  int score = 0;
  std::string getFilePath() const override { return "GulpvaleLevel"; }
  static const std::vector<ConfigField>& Fields();
};

// A hole skin of the store.
class ClassicSkinData : public GameConfigDataBase {
 public:
  int id = 0;
  std::string name;
  bool isUnLock = false;
  int coinPrice = 0;
  int diamonPrice = 0;
  std::string getFilePath() const override { return "ClassicSkin"; }
  static const std::vector<ConfigField>& Fields();
};

// A City level of the level list. Its label is written in each language: lable (Simplified Chinese) and the
// two columns after the prices.
class LevelItemData : public GameConfigDataBase {
 public:
  int id = 0;
  std::string lable;
  bool isUnLock = false;
  int coinPrice = 0;
  int diamonPrice = 0;
  std::string lableTraditional;
  std::string lableEnglish;

  // The label for the language, as the game's texts choose it (Chinese and Simplified Chinese: lable;
  // Traditional Chinese; every other language English); lable when that column is empty.
  const std::string& LableFor(engine::SystemLanguage language) const;
  std::string getFilePath() const override { return "LevelItem"; }
  static const std::vector<ConfigField>& Fields();
};

// Reads the four City tables into the cache: a damaged or missing one throws ConfigError or CsvError naming it.
void ReadEveryTable();

}  // namespace City::Data
