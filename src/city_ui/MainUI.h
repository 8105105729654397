#pragma once
#include "city/ui/BaseUI.h"

namespace City {

// The City menu, standing over the live level. "StartBtn" hides every panel and shows the pre-match loading
// screen (the match procedure is already running: no second change).
class MainUI : public BaseUI {
 protected:
  void Awake() override;
};

}  // namespace City
