#pragma once
#include "city/ui/BaseUI.h"

namespace City {

// The mode chooser: "BlackBtn" goes to the classic scene, "CityBtn" to the City scene.
class GameMainUI : public BaseUI {
 protected:
  void Awake() override;
};

}  // namespace City
