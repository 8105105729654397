/*
 * Non-template helpers for ExecuteEvents: they decide whether a component may receive an event and
 * log handlers that throw.
 */
#include "engine/ui/ExecuteEvents.h"

#include <string>

#include "engine/core/Log.h"

namespace engine::detail {

bool ComponentTakesEvents(const Component* c) { return c->alive() && c->isActiveAndEnabled(); }

bool WantsEvent(Component* c, EventTriggerType kind) {
  // A component without a filter takes every kind.
  auto* f = dynamic_cast<IEventFilter*>(c);
  return !f || f->WantsEvent(kind);
}

void ReportHandlerError(const Component* c, const char* what) {
  Debug::LogError("UI event handler on '" + c->gameObject()->path() + "' failed: " + what);
}

}  // namespace engine::detail
