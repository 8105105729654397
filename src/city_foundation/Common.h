#pragma once
#include <memory>
#include <string>
#include <vector>

#include "city_foundation/Singletons.h"
#include "city_foundation/data/ConfigRecords.h"

namespace City {

// The values everything in a City match shares, and the four tables (read once, on first use, in the order
// victims, size levels, skins, level items).
class Common : public BaseManager<Common> {
 public:
  bool isGame = false;
  int bodySize = 1;
  int maxBodySize = 0;
  int AINumber = 7;
  float downSpeed = 600;
  int countDown = 120;
  std::vector<std::shared_ptr<const Data::Victim>> vicTableList;
  std::vector<std::shared_ptr<const Data::GulpvaleLevel>> gulpvaleLevList;
  std::vector<std::shared_ptr<const Data::ClassicSkinData>> classicSkinList;
  std::vector<std::shared_ptr<const Data::LevelItemData>> levelItemList;

  // The match values back to their start (the tables stay).
  void ResetData();
  // Whole seconds without the full hours, as "m:ss".
  static std::string FloatForTime(float time);

  // The score that grows a hole from the size level (the size-level row at that position); the last row's
  // beyond the table, a very large score for an empty table.
  int LevelThreshold(int level) const;
  // The victim table row at the position, or null.
  const Data::Victim* VictimRow(int id) const;

 private:
  friend class BaseManager<Common>;
  Common();
};

}  // namespace City
