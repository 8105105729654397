#pragma once
#include "classic/BossAreaCtrl.h"

namespace classic {

// "FireArea" on the boss lane: the boss entering it sets off the automatic firing; it then switches off, so
// it triggers once per stage.
class FireAreaCtrl : public BossAreaCtrl {
 protected:
  std::vector<const char*> onEvents() const override;
  std::vector<const char*> offEvents() const override;
};

}  // namespace classic
