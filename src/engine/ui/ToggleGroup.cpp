/*
 * Keeps the toggles of a group exclusive by writing their state directly, then playing their
 * effect and notifying listeners. Toggles are held as bare pointers in the order they registered,
 * so each must be unregistered before it dies. That order also decides which one stays when
 * several are on.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Toggle.h"

namespace engine {

ToggleGroup::~ToggleGroup() {
  // Toggles outlive a destroyed group only as far as their Ref to it reads empty.
  toggles_.clear();
}

void ToggleGroup::RegisterToggle(Toggle* t) {
  if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) { toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), t), toggles_.end()); }

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : toggles_)
    if (t->isOn()) out.push_back(t);
  return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  for (Toggle* t : toggles_)
    if (t->isOn()) return t;
  return nullptr;
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool sendCallback) {
  // Walks a copy, since a listener may register or unregister toggles and so break the iterators
  // of toggles_.
  for (Toggle* t : std::vector<Toggle*>(toggles_)) {
    if (t == on || !t->isOn()) continue;
    // Sets the field itself, so the change doesn't go through Toggle::Set.
    t->isOn_ = false;
    t->PlayEffect(true);
    if (sendCallback) t->onValueChanged.Invoke(false);
  }
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  for (Toggle* t : std::vector<Toggle*>(toggles_)) {
    if (!t->isOn()) continue;
    t->isOn_ = false;
    t->PlayEffect(true);
    if (sendCallback) t->onValueChanged.Invoke(false);
  }
}

void ToggleGroup::EnsureValidState() {
  // With A, B and C all off, A is turned on; with B and C on, B stays and C goes off.
  if (!allowSwitchOff_ && !AnyTogglesOn() && !toggles_.empty()) {
    Toggle* first = toggles_.front();
    first->isOn_ = true;
    first->PlayEffect(true);
    first->onValueChanged.Invoke(true);
  }
  if (Toggle* first = GetFirstActiveToggle()) NotifyToggleOn(first);
}

MAW_COMPONENT(ToggleGroup) { c.Property("allowSwitchOff", &ToggleGroup::allowSwitchOff, &ToggleGroup::SetAllowSwitchOff); }

}  // namespace engine
