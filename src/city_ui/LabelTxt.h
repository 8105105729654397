#pragma once
#include <string>

#include "engine/core/Component.h"

namespace City {

// Puts the caption of `key` from the City label table into the text on its object when it is created, so a
// template's captions follow the player's language. A key the table lacks leaves the template's text.
class LabelTxt : public engine::Component {
 public:
  std::string key;

  LabelTxt() { DisableFrameHooks(); }

 protected:
  void Awake() override;
};

}  // namespace City
