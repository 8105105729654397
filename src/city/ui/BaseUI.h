#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace City {

// Base of every City panel. When the panel is created it indexes its controls (buttons, images, texts,
// toggles, sliders, scroll views, input fields of itself and its active descendants) by object name; every
// button plays the click sound through OnClick and shrinks to 0.9 while pressed. Panels override Show and
// Hide; those that override Awake call this Awake first.
class BaseUI : public engine::Component {
 public:
  // Controls by object name; several controls may share a name (a button and its image).
  std::map<std::string, std::vector<engine::Ref<engine::Component>>> controlDic;

  virtual void Show() {}
  virtual void Hide() {}
  // Plays "UI_Click".
  virtual void OnClick(const std::string& btnName);
  virtual void OnValueChanged(const std::string& /*toggleName*/, bool /*value*/) {}

  // The first control of type T under the name, or none.
  template <class T>
  T* GetControl(const std::string& controlName) const {
    auto it = controlDic.find(controlName);
    if (it == controlDic.end()) return nullptr;
    for (const auto& c : it->second)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }

 protected:
  void Awake() override;

  template <class T>
  void FindChildrenControl() {
    for (T* control : GetComponentsInChildren<T>(false)) Register(control);
  }

 private:
  void Register(engine::Component* control);
};

}  // namespace City
