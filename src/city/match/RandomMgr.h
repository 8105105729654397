#pragma once
#include <string>
#include <vector>

#include "city_foundation/Singletons.h"
#include "engine/math/Color.h"

namespace City {

// The pool of AI names, skins and colours of a match: every AI hole gets a different name and skin, never the
// player's skin.
class RandomMgr : public BaseManager<RandomMgr> {
 public:
  static const std::vector<std::string>& names();
  std::vector<std::string> nameList;
  std::vector<int> skinIndexList;

  // A name drawn from those left (removed from the pool); empty after "你把名字都随机完了" when none is left.
  std::string GetRandomName();
  // A skin index drawn from those left; -1 after "你把皮肤都随机完了" when none is left.
  int GetRandomSkinIndex();
  // Red, green and blue each uniform in [0, 1] (drawn in that order), alpha 1.
  engine::Color GetRandomColor();
  // Every name back, the skins rebuilt.
  void ClearUsedNames();
  // Listener of "UpdateSkin": the skins rebuilt without the player's new one.
  void OnUpdateSkin();

 private:
  friend class BaseManager<RandomMgr>;
  RandomMgr();
};

}  // namespace City
