#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Toggle;

// At most one of its toggles is on. Without allowSwitchOff one is always on once the group starts (the first
// toggle if none is), and clicking the one that is on leaves it on.
class ToggleGroup : public Component {
 public:
  ToggleGroup() { DisableFrameHooks(); }
  ~ToggleGroup() override;

  bool allowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool v) { allowSwitchOff_ = v; }

  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  Toggle* GetFirstActiveToggle() const;
  void SetAllTogglesOff(bool sendCallback = true);
  const std::vector<Toggle*>& toggles() const { return toggles_; }

  void RegisterToggle(Toggle* t);
  void UnregisterToggle(Toggle* t);
  // Turns every other toggle off.
  void NotifyToggleOn(Toggle* t, bool sendCallback = true);
  // One on at most, and one on at least without allowSwitchOff.
  void EnsureValidState();

 protected:
  void Start() override { EnsureValidState(); }
  void OnEnable() override { EnsureValidState(); }

 private:
  bool allowSwitchOff_ = false;
  std::vector<Toggle*> toggles_;
};

}  // namespace engine
