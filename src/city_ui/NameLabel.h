#pragma once
#include <string>

#include "engine/core/Component.h"

namespace City {

// On a hole's name label over the field: whatever name the game writes into the label shows as it reads in
// the player's language (CityLabels::DisplayName). The name the hole carries does not change.
class NameLabel : public engine::Component {
 public:
  const std::string& shown() const { return shown_; }

 protected:
  void LateUpdate() override;

 private:
  std::string shown_;
};

}  // namespace City
