/*
 * Turns touches on imgTouchRect into a knob position and a direction sent through EventCenter.
 * Start finds the three images and hooks up the handlers. OnDrag converts the screen point to the
 * base's coordinates, lets DragTo do the arithmetic without touching any object, then applies the
 * result. The handlers use the images unchecked, which holds because Start registers them only
 * after finding all three.
 */
#include "city_ui/JoystickUI.h"

#include <cmath>

#include "city/ui/UIMgr.h"
#include "city_foundation/EventCenter.h"
#include "city_foundation/EventName.h"
#include "city_ui/PanelKit.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace City {

namespace {
// The screen point in the rectangle's own coordinates.
engine::Vector2 LocalPoint(engine::Component* element, engine::Vector2 screen) {
  auto* rt = engine::RectTransform::Of(element->transform());
  auto* canvas = element->gameObject()->GetComponentInParent<engine::Canvas>();
  engine::Vector2 local;
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
      rt, screen, canvas ? canvas->rootCanvas()->eventCamera() : nullptr, local);
  return local;
}
}  // namespace

void JoystickUI::Start() {
  imgTouchRect = GetControl<engine::Image>("imgTouchRect");
  imgBk = GetControl<engine::Image>("imgBk");
  imgControl = GetControl<engine::Image>("imgControl");
  if (!imgTouchRect || !imgBk || !imgControl) return;
  UIMgr::AddCustomEventListener(imgTouchRect.get(), engine::EventTriggerType::PointerDown,
                                WhileAlive(this, &JoystickUI::OnPointerDown));
  UIMgr::AddCustomEventListener(imgTouchRect.get(), engine::EventTriggerType::PointerUp,
                                WhileAlive(this, &JoystickUI::OnPointerUp));
  UIMgr::AddCustomEventListener(imgTouchRect.get(), engine::EventTriggerType::Drag,
                                WhileAlive(this, &JoystickUI::OnDrag));
  // The radius is half the base's width and replaces whatever maxL held: a base 300 wide gives
  // 150.
  maxL = std::fabs(engine::RectTransform::Of(imgBk->transform())->rect().width / 2);
  if (joystickType != E_JoystickType::Normal) imgBk->gameObject()->SetActive(false);
}

void JoystickUI::OnPointerDown(engine::BaseEventData& data) {
  auto* e = engine::EventTrigger::AsPointer(data);
  if (!e || joystickType == E_JoystickType::Normal) return;
  // OnDrag measures from the base, so the base has to be placed at the press before the first drag
  // is read.
  imgBk->gameObject()->SetActive(true);
  engine::RectTransform::Of(imgBk->transform())->SetAnchoredPosition(LocalPoint(imgTouchRect.get(), e->position));
}

JoystickUI::Follow JoystickUI::DragTo(engine::Vector2 p, float maxL, E_JoystickType type) {
  Follow f{p, {0, 0}, p.normalized()};  // normalized() is zero for a zero drag
  float length = p.magnitude();
  // Up to the radius the knob sits on the finger and the base stays. With p = (300, 0), maxL = 180
  // and CanMove, dir is (1, 0), the knob stops at (180, 0) and the base shifts by the remaining
  // (120, 0). Other types get the same knob with no shift.
  if (length > maxL) {
    if (type == E_JoystickType::CanMove) f.baseShift = f.dir * (length - maxL);
    f.knob = f.dir * maxL;
  }
  return f;
}

void JoystickUI::OnDrag(engine::BaseEventData& data) {
  auto* e = engine::EventTrigger::AsPointer(data);
  if (!e) return;
  // The point is taken before the base moves; measured afterwards, it would already have lost the
  // shift that DragTo is meant to work out.
  Follow f = DragTo(LocalPoint(imgBk.get(), e->position), maxL, joystickType);
  auto* base = engine::RectTransform::Of(imgBk->transform());
  base->SetAnchoredPosition(base->anchoredPosition() + f.baseShift);
  engine::RectTransform::Of(imgControl->transform())->SetAnchoredPosition(f.knob);
  EventCenter::Inst().EventTrigger(EventName::CheckDir, f.dir);
}

void JoystickUI::OnPointerUp(engine::BaseEventData&) {
  engine::RectTransform::Of(imgControl->transform())->SetAnchoredPosition({0, 0});
  // No drag event follows a release, so without this zero the last direction sent would remain the
  // one in force.
  EventCenter::Inst().EventTrigger(EventName::CheckDir, engine::Vector2(0, 0));
  if (joystickType != E_JoystickType::Normal) imgBk->gameObject()->SetActive(false);
}

MAW_COMPONENT_NAMED(JoystickUI, "City.JoystickUI") {
  c.Base<BaseUI>()
      .Field("joystickType", &JoystickUI::joystickType)
      .Field("maxL", &JoystickUI::maxL)
      .Field("imgTouchRect", &JoystickUI::imgTouchRect)
      .Field("imgBk", &JoystickUI::imgBk)
      .Field("imgControl", &JoystickUI::imgControl);
}

}  // namespace City
