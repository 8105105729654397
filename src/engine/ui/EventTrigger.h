#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// Callbacks by event kind on one element, added in code (or wired in a template). It takes only the kinds it
// has entries for, so a trigger with a click entry inside a scroll view leaves the drags to the scroll view.
// Callbacks receive the event; for pointer kinds it is a PointerEventData (see AsPointer).
class EventTrigger : public Component,
                     public IEventFilter,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public IUpdateSelectedHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public ISubmitHandler,
                     public ICancelHandler {
 public:
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    UiEvent<BaseEventData&> callback;
  };

  EventTrigger() { DisableFrameHooks(); }

  // Entries in the order added; several entries may share a kind (all run).
  std::vector<Entry> triggers;

  // Adds an entry of this kind holding the callback; returns the callback's id in that entry.
  int AddListener(EventTriggerType kind, std::function<void(BaseEventData&)> callback);
  // Removes every entry of a kind.
  void RemoveEntries(EventTriggerType kind);
  bool HasEntry(EventTriggerType kind) const;

  static PointerEventData* AsPointer(BaseEventData& e) { return dynamic_cast<PointerEventData*>(&e); }

  bool WantsEvent(EventTriggerType kind) const override { return HasEntry(kind); }

  void OnPointerEnter(PointerEventData& e) override { Run(EventTriggerType::PointerEnter, e); }
  void OnPointerExit(PointerEventData& e) override { Run(EventTriggerType::PointerExit, e); }
  void OnPointerDown(PointerEventData& e) override { Run(EventTriggerType::PointerDown, e); }
  void OnPointerUp(PointerEventData& e) override { Run(EventTriggerType::PointerUp, e); }
  void OnPointerClick(PointerEventData& e) override { Run(EventTriggerType::PointerClick, e); }
  void OnInitializePotentialDrag(PointerEventData& e) override { Run(EventTriggerType::InitializePotentialDrag, e); }
  void OnBeginDrag(PointerEventData& e) override { Run(EventTriggerType::BeginDrag, e); }
  void OnDrag(PointerEventData& e) override { Run(EventTriggerType::Drag, e); }
  void OnEndDrag(PointerEventData& e) override { Run(EventTriggerType::EndDrag, e); }
  void OnDrop(PointerEventData& e) override { Run(EventTriggerType::Drop, e); }
  void OnScroll(PointerEventData& e) override { Run(EventTriggerType::Scroll, e); }
  void OnUpdateSelected(BaseEventData& e) override { Run(EventTriggerType::UpdateSelected, e); }
  void OnSelect(BaseEventData& e) override { Run(EventTriggerType::Select, e); }
  void OnDeselect(BaseEventData& e) override { Run(EventTriggerType::Deselect, e); }
  void OnSubmit(BaseEventData& e) override { Run(EventTriggerType::Submit, e); }
  void OnCancel(BaseEventData& e) override { Run(EventTriggerType::Cancel, e); }

 private:
  void Run(EventTriggerType kind, BaseEventData& e);
};

}  // namespace engine
