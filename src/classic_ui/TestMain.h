#pragma once
#include "engine/core/Component.h"

namespace classic {

// A marker of the test scene's second object; it does nothing.
class TestMain : public engine::Component {
 public:
  TestMain() { DisableFrameHooks(); }
};

}  // namespace classic
