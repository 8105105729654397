/*
 * Stores callbacks as entries tagged with an event kind and, for each event, runs the entries of
 * that kind in list order.
 */
#include "engine/ui/EventTrigger.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"

namespace engine {

int EventTrigger::AddListener(EventTriggerType kind, std::function<void(BaseEventData&)> callback) {
  Entry& e = triggers.emplace_back();
  e.eventID = kind;
  return e.callback.AddListener(std::move(callback));
}

void EventTrigger::RemoveEntries(EventTriggerType kind) {
  triggers.erase(std::remove_if(triggers.begin(), triggers.end(), [&](const Entry& e) { return e.eventID == kind; }),
                 triggers.end());
}

bool EventTrigger::HasEntry(EventTriggerType kind) const {
  return std::any_of(triggers.begin(), triggers.end(), [&](const Entry& e) { return e.eventID == kind; });
}

void EventTrigger::Run(EventTriggerType kind, BaseEventData& data) {
  // Entries added by a callback run from the next event on; index-based so the list may grow meanwhile.
  size_t n = triggers.size();
  // n leaves out entries added meanwhile, while the check against the current size covers a
  // callback that removes entries.
  for (size_t i = 0; i < n && i < triggers.size(); ++i) {
    if (triggers[i].eventID != kind) continue;
    // Invoking a copy keeps the running callback alive if it grows the list or removes its own
    // entry.
    UiEvent<BaseEventData&> copy = triggers[i].callback;
    copy.Invoke(data);
  }
}

MAW_COMPONENT(EventTrigger) {}

}  // namespace engine
