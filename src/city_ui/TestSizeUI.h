#pragma once
#include "city/ui/BaseUI.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace City {

class City_PlayerCtrl;

// A test panel: "UpLevBtn" grows the player's hole one size level; "LevNumTxt" shows Common.bodySize.
// PlayerCtrl is the hole the template names; a panel template cannot name a hole of the scene, so without one
// the button grows the match's player hole.
class TestSizeUI : public BaseUI {
 public:
  engine::Ref<City_PlayerCtrl> PlayerCtrl;
  engine::Ref<engine::Button> upLevBtn;
  engine::Ref<engine::Text> levNumTxt;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void UpLev();
};

}  // namespace City
