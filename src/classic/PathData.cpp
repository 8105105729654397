/*
 * Keeps one table row for each obstacle kind and answers every lookup from it. Four getters go
 * from index to text through KindAt, which checks the range; the tag lookup goes the other way by
 * scanning the rows.
 */
#include "classic/PathData.h"

#include <array>

#include "classic/CollisionName.h"
#include "classic/Common.h"
#include "engine/core/Log.h"

namespace classic {

namespace {

struct Kind {
  const char* tag;
  const char* resName;
  const char* sound;
};

// The row number is the kind index, which also picks the list in Common::_obstacleArr and the
// experience row in PlayerControler, so reordering rows means reordering those too. A table with
// too few rows would still compile and end in null pointers.
constexpr std::array<Kind, kObstacleKindCount> kKinds{{
    {CollisionName::ZiDan, "Pool_Bullet", "AudioClip/Collect_Bullet"},
    {CollisionName::SanDan, "Pool_shotgun", "AudioClip/Collect_Generic"},
    {CollisionName::XueHua, "Pool_Shuriken", "AudioClip/Collect_Grenade"},
    {CollisionName::ShouLei, "Pool_Grenade", "AudioClip/Collect_Generic"},
    {CollisionName::ShanGuang, "Pool_ShanGuang", "AudioClip/Collect_Generic"},
    {CollisionName::C4, "Pool_C4", "AudioClip/Collect_Generic"},
    {CollisionName::ZhaDan, "Pool_ZhaDan", "AudioClip/Collect_Nuke"},
    {CollisionName::XieZiDao, "Pool_XieZiDao", "AudioClip/Collect_Grenade"},
    {CollisionName::JunShiDao, "Pool_JunShiDao", "AudioClip/Collect_Grenade"},
    {CollisionName::ShouQiang, "Pool_Gun", "AudioClip/Collect_Generic"},
    {CollisionName::ChongFengQiang, "Pool_ChongFengQiang", "AudioClip/Collect_Generic"},
    {CollisionName::AK, "Pool_AK", "AudioClip/Collect_Nuke"},
}};

// The kind at the index, or null after logging the hint.
const Kind* KindAt(int index) {
  // The range check comes before the cast, which would turn -1 into a huge index.
  if (index >= 0 && index < kObstacleKindCount) return &kKinds[static_cast<size_t>(index)];
  engine::Debug::Log("温馨提示，不存在此下标的道具噢,下标为：" + std::to_string(index));
  return nullptr;
}

}  // namespace

std::string PathData::GetObstacleResNameByEatArrIndex(int EatArrIndex) {
  const Kind* k = KindAt(EatArrIndex);
  return k ? k->resName : "";
}

// Shares resName with the getter above, so the path and the template name cannot drift apart.
std::string PathData::GetObstacleNameByEatArrIndex(int EatArrIndex) {
  const Kind* k = KindAt(EatArrIndex);
  return k ? std::string("Prefabs/Obstacles/") + k->resName : "";
}

std::string PathData::GetObstacleTagByEatArrIndex(int EatArrIndex) {
  const Kind* k = KindAt(EatArrIndex);
  return k ? k->tag : "";
}

std::string PathData::GetObstacleSoundByEatArrIndex(int EatArrIndex) {
  const Kind* k = KindAt(EatArrIndex);
  return k ? k->sound : "";
}

// The match is exact, including case.
int PathData::GetEatArrIndexByTag(const std::string& tag) {
  for (size_t i = 0; i < kKinds.size(); ++i)
    if (tag == kKinds[i].tag) return static_cast<int>(i);
  return -1;
}

}  // namespace classic
