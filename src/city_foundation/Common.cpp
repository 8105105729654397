/*
 * Reads the shared tables once and derives match values and guarded row lookups from them.
 */
#include "city_foundation/Common.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace City {

Common::Common()
    : vicTableList(GameConfigDataBase::GetConfigDatas<Data::Victim>()),
      gulpvaleLevList(GameConfigDataBase::GetConfigDatas<Data::GulpvaleLevel>()),
      classicSkinList(GameConfigDataBase::GetConfigDatas<Data::ClassicSkinData>()),
      levelItemList(GameConfigDataBase::GetConfigDatas<Data::LevelItemData>()) {
  // Must follow the table reads, because maxBodySize is taken from the size-level table: 10 rows
  // give 9, an empty table gives -1.
  ResetData();
}

void Common::ResetData() {
  isGame = false;
  bodySize = 1;
  maxBodySize = static_cast<int>(gulpvaleLevList.size()) - 1;
  AINumber = 7;
  downSpeed = 600;
  countDown = 120;
}

std::string Common::FloatForTime(float time) {
  // NaN and infinity have no int value, so they are shown as 0:00, like negative times.
  if (!std::isfinite(time) || time < 0) time = 0;
  // 3725 seconds leave 125 after the full hour, printed as "2:05".
  int seconds = static_cast<int>(time) % 3600;
  char buf[16];
  std::snprintf(buf, sizeof(buf), "%d:%02d", seconds / 60, seconds % 60);
  return buf;
}

int Common::LevelThreshold(int level) const {
  if (gulpvaleLevList.empty()) return std::numeric_limits<int>::max();
  size_t i = level < 0 ? 0 : static_cast<size_t>(level);
  return gulpvaleLevList[i < gulpvaleLevList.size() ? i : gulpvaleLevList.size() - 1]->score;
}

const Data::Victim* Common::VictimRow(int id) const {
  if (id < 0 || id >= static_cast<int>(vicTableList.size())) return nullptr;
  return vicTableList[static_cast<size_t>(id)].get();
}

}  // namespace City
