#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class Graphic;

// Base of the controls (buttons, toggles, sliders, input fields): interactable flag (also off while a canvas
// group above says so), pointer state, selection on press, and an optional colour tint of a target graphic
// per state (applied to the graphic's canvas colour, so its own colour stays).
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition { None = 0, ColorTint = 1 };
  enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };
  struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.9608f, 0.9608f, 0.9608f, 1};
    Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1};
    Color selectedColor{0.9608f, 0.9608f, 0.9608f, 1};
    Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.502f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
  };

  bool interactable() const { return interactable_; }
  void SetInteractable(bool v);
  // Interactable, and no canvas group above forbids it.
  bool IsInteractable() const;
  Transition transition() const { return transition_; }
  void SetTransition(Transition t);
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& c);
  Graphic* targetGraphic() const;
  Ref<Graphic> targetGraphicRef() const { return targetGraphic_; }
  void SetTargetGraphic(Ref<Graphic> g);

  SelectionState currentSelectionState() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }
  // Selects this control (keyboard input goes to it).
  void Select();

  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;

  // Registration helpers for the colour block fields.
  Color normalColor() const { return colors_.normalColor; }
  void SetNormalColor(Color c);
  Color highlightedColor() const { return colors_.highlightedColor; }
  void SetHighlightedColor(Color c);
  Color pressedColor() const { return colors_.pressedColor; }
  void SetPressedColor(Color c);
  Color disabledColor() const { return colors_.disabledColor; }
  void SetDisabledColor(Color c);
  float fadeDuration() const { return colors_.fadeDuration; }
  void SetFadeDuration(float s);

 protected:
  Selectable() { DisableFrameHooks(); }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Applies the look of a state (the tint); derived classes add their own.
  virtual void DoStateTransition(SelectionState state, bool instant);
  void EvaluateAndTransition(bool instant = false);

 private:
  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  Ref<Graphic> targetGraphic_;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool hasSelection_ = false;
};

}  // namespace engine
