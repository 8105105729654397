#pragma once
#include <any>
#include <initializer_list>
#include <string>
#include <utility>

#include "foundation/EventMgr.h"

namespace classic {

// A component's handlers on the classic bus, added or removed together (each is removed exactly as it was
// added). At teardown the bus may already be gone: leaving it does not make a new one.
template <class C>
using BusHandler = void (C::*)(const std::string& event_name, const std::any& udata);

template <class C>
void SetBusListening(bool on, C* self, std::initializer_list<std::pair<const char*, BusHandler<C>>> handlers) {
  if (!on && !EventMgr::HasInstance()) return;
  EventMgr* bus = EventMgr::Instance();
  for (const auto& [name, method] : handlers) {
    if (on)
      bus->AddListener(name, event_handler(self, method));
    else
      bus->RemoveListener(name, event_handler(self, method));
  }
}

}  // namespace classic
