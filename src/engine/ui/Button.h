#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// Runs onClick when pressed and released on it (with the primary button) while interactable.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  Button() = default;

  UiEvent<> onClick;

  // As a click would (does nothing when not interactable or inactive).
  void Press();

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;
};

}  // namespace engine
