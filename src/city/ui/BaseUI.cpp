#include "city/ui/BaseUI.h"

#include "city/ui/UIMgr.h"
#include "city_foundation/MusicMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace City {

namespace {
constexpr float kPressScale = 0.9f;
constexpr float kPressTime = 0.1f;

// x and y to the scale; z keeps its value (a zero depth scale would make the element's matrix singular).
void ScaleTo(const engine::Ref<engine::Transform>& t, float s) {
  if (t) engine::DOScale(t.get(), engine::Vector3(s, s, t->localScale().z), kPressTime);
}
}  // namespace

void BaseUI::Awake() {
  FindChildrenControl<engine::Button>();
  FindChildrenControl<engine::Image>();
  FindChildrenControl<engine::Text>();
  FindChildrenControl<engine::Toggle>();
  FindChildrenControl<engine::Slider>();
  FindChildrenControl<engine::ScrollRect>();
  FindChildrenControl<engine::InputField>();
}

void BaseUI::Register(engine::Component* control) {
  const std::string& n = control->gameObject()->name();
  controlDic[n].push_back(control);
  auto* button = dynamic_cast<engine::Button*>(control);
  if (!button) return;
  // The listener holds a Ref and tests it, so a click that comes after the panel is gone does
  // nothing. The name is captured as a copy, so renaming the object later does not change what
  // OnClick receives.
  engine::Ref<BaseUI> self = this;
  button->onClick.AddListener([self, n] {
    if (self) self->OnClick(n);
  });
  engine::Ref<engine::Transform> t = button->transform();
  UIMgr::AddCustomEventListener(button, engine::EventTriggerType::PointerDown,
                                [t](engine::BaseEventData&) { ScaleTo(t, kPressScale); });
  // Release scales x and y to 1, not to a remembered value, so 1 is taken as a button's resting
  // scale.
  UIMgr::AddCustomEventListener(button, engine::EventTriggerType::PointerUp,
                                [t](engine::BaseEventData&) { ScaleTo(t, 1.0f); });
}

// Virtual and called for each button click: an override that does not call this one loses the
// sound.
void BaseUI::OnClick(const std::string& /*btnName*/) { MusicMgr::Inst().PlaySound("UI_Click", false); }

MAW_COMPONENT_NAMED(BaseUI, "City.BaseUI") {}

}  // namespace City
