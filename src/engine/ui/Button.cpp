/*
 * Turns left clicks and submit events into onClick, both through Press, so that both obey the same
 * test for being active and interactable.
 */
#include "engine/ui/Button.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiEventCodec.h"

namespace engine {

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  Press();
}

void Button::OnSubmit(BaseEventData&) { Press(); }

MAW_COMPONENT(Button) { c.Base<Selectable>().Field("onClick", &Button::onClick); }

}  // namespace engine
