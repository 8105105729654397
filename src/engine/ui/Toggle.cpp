/*
 * Keeps an on/off state, shows it by fading a graphic and coordinates it with an optional group.
 * Clicks and submits meet in InternalToggle; Set applies a change, tells the group, starts the
 * fade and fires the event. Membership follows the enabled state: OnEnable registers, OnDisable
 * unregisters.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiEventCodec.h"

namespace engine {

Toggle::~Toggle() {
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

ToggleGroup* Toggle::group() const { return group_.get(); }
Graphic* Toggle::graphic() const { return graphic_.get(); }

void Toggle::SetGroup(Ref<ToggleGroup> group) {
  if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
  group_ = group;
  // A toggle that is not active yet joins later, in OnEnable.
  if (ToggleGroup* g = group_.get(); g && gameObject() && isActiveAndEnabled()) {
    g->RegisterToggle(this);
    if (isOn_) g->NotifyToggleOn(this);
  }
}

void Toggle::SetGraphic(Ref<Graphic> g) {
  graphic_ = g;
  PlayEffect(true);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.get()) {
    g->RegisterToggle(this);
    if (isOn_) g->NotifyToggleOn(this);
  }
  PlayEffect(true);
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
  Selectable::OnDisable();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  ToggleGroup* g = group_.get();
  bool inGroup = g && g->isActiveAndEnabled() && isActiveAndEnabled();
  // The last toggle on in a group that must keep one on stays on (and nothing changed).
  if (inGroup && !on && !g->allowSwitchOff()) {
    bool othersOn = false;
    for (Toggle* t : g->toggles())
      if (t != this && t->isOn_) othersOn = true;
    if (!othersOn) return;
  }
  // Has to be stored before the group is told: if the group then switches the others off, their
  // own check above must find this toggle on, or they would refuse.
  isOn_ = on;
  if (inGroup && on) g->NotifyToggleOn(this, notify);
  PlayEffect(toggleTransition_ == ToggleTransition::None);
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect(bool instant) {
  Graphic* g = graphic();
  if (!g) return;
  // Fades to full alpha when on and to zero when off, in 0.1 or at once.
  g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::InternalToggle() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

MAW_COMPONENT(Toggle) {
  c.Base<Selectable>()
      .Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify)
      .Property("group", &Toggle::groupRef, &Toggle::SetGroup)
      .Property("graphic", &Toggle::graphicRef, &Toggle::SetGraphic)
      .Property("toggleTransition", &Toggle::toggleTransition, &Toggle::SetToggleTransition)
      .Field("onValueChanged", &Toggle::onValueChanged);
}

}  // namespace engine
