/*
 * Turns a held button into a stream of fire requests on the bus. Start looks up the button's kind
 * once. A press and, while it is held, Update both go through Repeat, which invokes the long-press
 * event, stamps the time and emits ClickUIFire.
 */
#include "classic_ui/ButtonOnLongPress.h"

#include "classic/FireInfo.h"
#include "classic/PathData.h"
#include "classic_ui/UI_Game_Ctrl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "foundation/EventMgr.h"
#include "foundation/EventName.h"

namespace classic {

void ButtonOnLongPress::Start() {
  engine::Transform* parent = transform()->parent();
  engine::Transform* grandparent = parent ? parent->parent() : nullptr;
  // The screen is looked for exactly two levels up, so moving the button in the hierarchy breaks
  // the lookup.
  uiGameCtrl = grandparent ? grandparent->gameObject()->GetComponent<UI_Game_Ctrl>() : nullptr;
  if (!uiGameCtrl) {
    engine::Debug::LogWarning("ButtonOnLongPress '" + gameObject()->path() + "': no UI_Game_Ctrl on its grandparent");
    // -1 replaces the default 0, which would pass for the first kind.
    EatArrIndex = -1;
    return;
  }
  EatArrIndex = uiGameCtrl->EatIndexOf(gameObject());
}

void ButtonOnLongPress::OnPointerDown(engine::PointerEventData&) {
  isPointDown = true;
  // Firing here lets a tap shorter than a frame still send one request.
  Repeat(static_cast<float>(engine::Time::time()));
}

void ButtonOnLongPress::OnPointerUp(engine::PointerEventData&) { isPointDown = false; }
void ButtonOnLongPress::OnPointerExit(engine::PointerEventData&) { isPointDown = false; }
// Without this a button disabled while held would go on firing once it is enabled again.
void ButtonOnLongPress::OnDisable() { isPointDown = false; }

void ButtonOnLongPress::Update() {
  if (!isPointDown) return;
  float now = static_cast<float>(engine::Time::time());
  // At most one request per frame: at 60 frames per second 0.0167 s is not yet over the default
  // 0.02, so every second frame fires.
  if (RepeatDue(now, lastInvokeTime, interval)) Repeat(now);
}

void ButtonOnLongPress::Repeat(float now) {
  m_OnLongpress.Invoke();
  lastInvokeTime = now;
  SendFireRequest();
}

void ButtonOnLongPress::SendFireRequest() const {
  EventMgr::Instance()->Emit(EventName::ClickUIFire,
                             FireInfo(EatArrIndex, PathData::GetObstacleNameByEatArrIndex(EatArrIndex)));
}

MAW_COMPONENT(ButtonOnLongPress) {
  c.Field("interval", &ButtonOnLongPress::interval)
      .Field("isPointDown", &ButtonOnLongPress::isPointDown)
      .Field("lastInvokeTime", &ButtonOnLongPress::lastInvokeTime)
      .Field("uiGameCtrl", &ButtonOnLongPress::uiGameCtrl)
      .Field("EatArrIndex", &ButtonOnLongPress::EatArrIndex);
}

}  // namespace classic
