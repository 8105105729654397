#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace City {

class PlayerBase;

// One row of the final ranking: the place, the hole's name in its colour, the coins the place earns, and the
// highlight when it is the player's hole.
class RankItem : public engine::Component {
 public:
  int index = 0;
  std::vector<engine::Ref<PlayerBase>> playerList;
  engine::Ref<engine::Text> rankTxt, nameTxt, coinTxt;
  engine::Ref<engine::GameObject> selectObj;

  RankItem() { DisableFrameHooks(); }

  void Init(int index, const std::vector<engine::Ref<PlayerBase>>& playerList);
  void InitSelect();
  void SetSelect(bool isShow);

 protected:
  void Awake() override;

 private:
  // The hole of this row's place, or null.
  PlayerBase* Hole() const;
};

}  // namespace City
