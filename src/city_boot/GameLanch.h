#pragma once
#include <string>

#include "city_foundation/Singletons.h"

namespace City {

// The boot of "cityScenesMain". When created: multi-touch off, 60 frames per second, the City save loaded, the
// page manager as the resource loader, the shared procedure manager rebuilt with the four City procedures and
// started at launch. Then it drives the machine once per frame.
class GameLanch : public engine::Component {
 public:
  // The current procedure's class name (read-only; shown in tree dumps).
  std::string curProcedure() const;

 protected:
  void Awake() override;
  void Update() override;
};

// The class name of the current procedure of the shared procedure manager, empty without one.
std::string CurrentProcedureName();

}  // namespace City
