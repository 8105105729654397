#pragma once
#include <string>

namespace classic {

// Static lookups of the obstacle kinds (index 0-11): projectile template, its carried path, tag and sound.
// An index outside 0-11 logs a hint naming it and answers the empty text.
class PathData {
 public:
  // Projectile template name in the "prefabs" page ("Pool_Bullet" for kind 0).
  static std::string GetObstacleResNameByEatArrIndex(int EatArrIndex);
  // Template path carried in fire requests ("Prefabs/Obstacles/Pool_Bullet" for kind 0).
  static std::string GetObstacleNameByEatArrIndex(int EatArrIndex);
  // Physics tag of the kind ("ZiDan" for kind 0).
  static std::string GetObstacleTagByEatArrIndex(int EatArrIndex);
  // Swallow sound of the kind ("AudioClip/Collect_Bullet" for kind 0).
  static std::string GetObstacleSoundByEatArrIndex(int EatArrIndex);
  // Kind index of a physics tag; -1 for a tag that names no kind (nothing is logged: such objects are ignored).
  static int GetEatArrIndexByTag(const std::string& tag);
};

}  // namespace classic
