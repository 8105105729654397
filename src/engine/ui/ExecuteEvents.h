#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

// How each handler interface is called: its event kind and the call.
template <class H>
struct EventTraits;

#define MAW_UI_EVENT_TRAITS(Handler, Kind, Method, DataType)                                                    \
  template <>                                                                                                  \
  struct EventTraits<Handler> {                                                                                \
    static constexpr EventTriggerType kind = EventTriggerType::Kind;                                          \
    static void Call(Handler& h, BaseEventData& d) { h.Method(static_cast<DataType&>(d)); }                  \
  };

MAW_UI_EVENT_TRAITS(IPointerEnterHandler, PointerEnter, OnPointerEnter, PointerEventData)
MAW_UI_EVENT_TRAITS(IPointerExitHandler, PointerExit, OnPointerExit, PointerEventData)
MAW_UI_EVENT_TRAITS(IPointerDownHandler, PointerDown, OnPointerDown, PointerEventData)
MAW_UI_EVENT_TRAITS(IPointerUpHandler, PointerUp, OnPointerUp, PointerEventData)
MAW_UI_EVENT_TRAITS(IPointerClickHandler, PointerClick, OnPointerClick, PointerEventData)
MAW_UI_EVENT_TRAITS(IInitializePotentialDragHandler, InitializePotentialDrag, OnInitializePotentialDrag,
                    PointerEventData)
MAW_UI_EVENT_TRAITS(IBeginDragHandler, BeginDrag, OnBeginDrag, PointerEventData)
MAW_UI_EVENT_TRAITS(IDragHandler, Drag, OnDrag, PointerEventData)
MAW_UI_EVENT_TRAITS(IEndDragHandler, EndDrag, OnEndDrag, PointerEventData)
MAW_UI_EVENT_TRAITS(IDropHandler, Drop, OnDrop, PointerEventData)
MAW_UI_EVENT_TRAITS(IScrollHandler, Scroll, OnScroll, PointerEventData)
MAW_UI_EVENT_TRAITS(ISelectHandler, Select, OnSelect, BaseEventData)
MAW_UI_EVENT_TRAITS(IDeselectHandler, Deselect, OnDeselect, BaseEventData)
MAW_UI_EVENT_TRAITS(IUpdateSelectedHandler, UpdateSelected, OnUpdateSelected, BaseEventData)
MAW_UI_EVENT_TRAITS(ISubmitHandler, Submit, OnSubmit, BaseEventData)
MAW_UI_EVENT_TRAITS(ICancelHandler, Cancel, OnCancel, BaseEventData)
#undef MAW_UI_EVENT_TRAITS

namespace detail {
bool ComponentTakesEvents(const Component* c);
bool WantsEvent(Component* c, EventTriggerType kind);
void ReportHandlerError(const Component* c, const char* what);
}  // namespace detail

// Sending events to elements. A handler is a component of an object that derives from the handler interface,
// is enabled on an active object, and (if it filters) wants the kind. Handlers that throw are logged.
class ExecuteEvents {
 public:
  // Sends the event to every handler on this object; true when there was one.
  template <class H>
  static bool Execute(GameObject* go, BaseEventData& data) {
    if (!go || !go->alive()) return false;
    std::vector<Ref<Component>> targets;
    for (Component* c : go->components()) {
      if (dynamic_cast<H*>(c) && detail::ComponentTakesEvents(c) && detail::WantsEvent(c, EventTraits<H>::kind))
        targets.emplace_back(c);
    }
    for (const Ref<Component>& r : targets) {
      Component* c = r.get();
      if (!c || !detail::ComponentTakesEvents(c)) continue;
      try {
        EventTraits<H>::Call(*dynamic_cast<H*>(c), data);
      } catch (const std::exception& e) {
        detail::ReportHandlerError(c, e.what());
      }
    }
    return !targets.empty();
  }

  // True when the object has a handler for this kind.
  template <class H>
  static bool CanHandle(const GameObject* go) {
    if (!go) return false;
    for (Component* c : go->components()) {
      if (dynamic_cast<H*>(c) && detail::ComponentTakesEvents(c) && detail::WantsEvent(c, EventTraits<H>::kind))
        return true;
    }
    return false;
  }

  // The object itself or its nearest ancestor with a handler for this kind, or null.
  template <class H>
  static GameObject* GetEventHandler(GameObject* go) {
    for (GameObject* g = go; g; g = g->parentObject())
      if (CanHandle<H>(g)) return g;
    return nullptr;
  }

  // Sends the event to the nearest object up from go that handles it; returns that object, or null.
  template <class H>
  static GameObject* ExecuteHierarchy(GameObject* go, BaseEventData& data) {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, data);
    return target;
  }
};

}  // namespace engine
