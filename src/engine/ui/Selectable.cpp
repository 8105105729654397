/*
 * Keeps the pointer, press and selection flags of a control and turns them into one visual state
 * that tints a target graphic. Event handlers change a flag and call EvaluateAndTransition, which
 * picks the state by priority and hands it to the virtual DoStateTransition. Selection takes a
 * detour through UiSystem: Select only asks for it, and hasSelection_ is set when OnSelect
 * arrives.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Selectable::SetInteractable(bool v) {
  if (v == interactable_) return;
  interactable_ = v;
  // A control that is switched off gives up the selection. interactable_ is already false here, so
  // a state evaluated during this call comes out as Disabled.
  if (!v && UiSystem::Find() && UiSystem::Find()->selectedGameObject() == gameObject())
    UiSystem::Find()->SetSelectedGameObject(nullptr);
  EvaluateAndTransition();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

void Selectable::SetTransition(Transition t) {
  transition_ = t;
  // Changed settings show at once; fades are kept for changes of state.
  EvaluateAndTransition(true);
}

void Selectable::SetColors(const ColorBlock& c) {
  colors_ = c;
  EvaluateAndTransition(true);
}
void Selectable::SetNormalColor(Color c) {
  colors_.normalColor = c;
  EvaluateAndTransition(true);
}
// Just stored, as are the pressed colour and fade duration; they are used from the next transition
// on.
void Selectable::SetHighlightedColor(Color c) { colors_.highlightedColor = c; }
void Selectable::SetPressedColor(Color c) { colors_.pressedColor = c; }
void Selectable::SetDisabledColor(Color c) {
  colors_.disabledColor = c;
  EvaluateAndTransition(true);
}
void Selectable::SetFadeDuration(float s) { colors_.fadeDuration = s; }

Graphic* Selectable::targetGraphic() const { return targetGraphic_.get(); }

void Selectable::SetTargetGraphic(Ref<Graphic> g) {
  targetGraphic_ = g;
  EvaluateAndTransition(true);
}

// The order of the tests is the priority. A selected control under the pointer shows Selected, not
// Highlighted, and a disabled one ignores the pointer altogether.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Select() {
  // The alreadySelecting test avoids starting a selection change from within another.
  if (UiSystem* ui = UiSystem::Find(); ui && !ui->alreadySelecting()) ui->SetSelectedGameObject(gameObject());
}

void Selectable::Awake() {
  // A graphic assigned beforehand is kept; otherwise the one on the same object is used.
  if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() { EvaluateAndTransition(true); }

void Selectable::OnDisable() {
  pointerInside_ = pointerDown_ = hasSelection_ = false;
  // Called directly because EvaluateAndTransition skips inactive controls and would pick Disabled
  // for one that is not interactable.
  DoStateTransition(SelectionState::Normal, true);
}

void Selectable::EvaluateAndTransition(bool instant) {
  // Setters may run before the control is active; OnEnable then applies the state they left.
  if (!gameObject() || !isActiveAndEnabled()) return;
  DoStateTransition(currentSelectionState(), instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  Graphic* g = targetGraphic();
  if (transition_ != Transition::ColorTint || !g) return;
  // Also the fallback for a value outside the enum.
  Color c = colors_.normalColor;
  switch (state) {
    case SelectionState::Normal: c = colors_.normalColor; break;
    case SelectionState::Highlighted: c = colors_.highlightedColor; break;
    case SelectionState::Pressed: c = colors_.pressedColor; break;
    case SelectionState::Selected: c = colors_.selectedColor; break;
    case SelectionState::Disabled: c = colors_.disabledColor; break;
  }
  g->CrossFadeColor(c * colors_.colorMultiplier, instant ? 0.0f : colors_.fadeDuration, true, true);
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  EvaluateAndTransition();
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  // Selecting comes before the press is recorded, and the evaluation below then shows Pressed,
  // which outranks Selected.
  if (IsInteractable()) Select();
  // Recorded even when not interactable, so a control enabled while the button is held shows as
  // pressed.
  pointerDown_ = true;
  EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  // A control selected by the press now falls back to Selected rather than Highlighted.
  pointerDown_ = false;
  EvaluateAndTransition();
}

void Selectable::OnSelect(BaseEventData&) {
  hasSelection_ = true;
  EvaluateAndTransition();
}

void Selectable::OnDeselect(BaseEventData&) {
  hasSelection_ = false;
  EvaluateAndTransition();
}

// Properties are bound to the public setters, so setting one follows the same path as a call from
// code, including the immediate tint.
MAW_COMPONENT(Selectable) {
  c.Property("interactable", &Selectable::interactable, &Selectable::SetInteractable)
      .Property("transition", &Selectable::transition, &Selectable::SetTransition)
      .Property("targetGraphic", &Selectable::targetGraphicRef, &Selectable::SetTargetGraphic)
      .Property("normalColor", &Selectable::normalColor, &Selectable::SetNormalColor)
      .Property("highlightedColor", &Selectable::highlightedColor, &Selectable::SetHighlightedColor)
      .Property("pressedColor", &Selectable::pressedColor, &Selectable::SetPressedColor)
      .Property("disabledColor", &Selectable::disabledColor, &Selectable::SetDisabledColor)
      .Property("fadeDuration", &Selectable::fadeDuration, &Selectable::SetFadeDuration);
}

}  // namespace engine
