#pragma once
#include "classic/BossAreaCtrl.h"

namespace classic {

// "DieArea" on the boss lane: the boss entering it has reached the hole.
class DieAreaCtrl : public BossAreaCtrl {
 protected:
  std::vector<const char*> onEvents() const override;
  std::vector<const char*> offEvents() const override;
};

}  // namespace classic
