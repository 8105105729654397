#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UiEvent.h"

namespace classic {

class UI_Game_Ctrl;

// Hold-to-fire on an item button of the in-level screen (a child of "Root_Eat"). Its kind is the button's index
// in the screen's Eats list. A press sends a fire request at once; while held, another one whenever more than
// interval seconds have passed since the last. A disabled button stops holding.
class ButtonOnLongPress : public engine::Component,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler,
                          public engine::IPointerExitHandler {
 public:
  float interval = 0.02f;
  engine::UiEvent<> m_OnLongpress;
  bool isPointDown = false;
  float lastInvokeTime = 0;
  engine::Ref<UI_Game_Ctrl> uiGameCtrl;
  int EatArrIndex = 0;

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;

  // "clickUIFire" with a new FireInfo of this button's kind.
  void SendFireRequest() const;
  // The hold rule: more than interval seconds since the last request.
  static bool RepeatDue(float now, float lastInvokeTime, float interval) { return now - lastInvokeTime > interval; }

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Repeat(float now);
};

}  // namespace classic
