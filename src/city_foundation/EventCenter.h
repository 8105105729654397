#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "city_foundation/Action.h"
#include "city_foundation/Singletons.h"
#include "engine/core/EventTrace.h"

namespace City {

// How a payload is written on the "city" event trace. Each payload type used with the event center defines
// its own (a 2D vector here, the player hole controller beside that class).
template <class T>
nlohmann::json TracePayload(const T& data);

// An entry of the event center: the listeners of one name.
class IEventData {
 public:
  virtual ~IEventData() = default;
  virtual size_t Count() const = 0;
};

// Listeners with one payload of type T, in the order added; EventData<> is the entry for events without one.
template <class... T>
class EventData : public IEventData {
 public:
  std::vector<Action<T...>> actions;
  size_t Count() const override { return actions.size(); }
};

// The City event bus. An entry is made by the first listener of a name and never removed (it may become empty);
// each name keeps the payload kind it was first used with. A trigger calls the listeners present when it
// starts, in the order added; every trigger is written on the "city" trace.
class EventCenter : public BaseManager<EventCenter> {
 public:
  std::map<std::string, std::unique_ptr<IEventData>> eventDic;

  void AddEventListener(const std::string& name, Action<> callback) { Add<>(name, std::move(callback)); }
  template <class T>
  void AddEventListener(const std::string& name, Action<T> callback) {
    Add<T>(name, std::move(callback));
  }
  // Removes the most recently added listener equal to the callback; the entry stays.
  void RemoveEventListener(const std::string& name, const Action<>& callback) { Remove<>(name, callback); }
  template <class T>
  void RemoveEventListener(const std::string& name, const Action<T>& callback) {
    Remove<T>(name, callback);
  }

  void EventTrigger(const std::string& name);
  template <class T>
  void EventTrigger(const std::string& name, const T& data) {
    if (engine::EventTrace::active()) engine::EventTrace::Emit("city", name, TracePayload(data));
    Call<T>(name, data);
  }

  // Listeners per event name (names in order), for tree dumps.
  std::map<std::string, int> ListenerCounts() const;

 private:
  friend class BaseManager<EventCenter>;
  EventCenter() = default;

  // The entry of the name as listeners of T; null when there is none (create: made), or when the name is used
  // with another payload kind (an error line).
  template <class... T>
  EventData<T...>* Entry(const std::string& name, bool create) {
    auto it = eventDic.find(name);
    if (it == eventDic.end()) {
      if (!create) return nullptr;
      it = eventDic.emplace(name, std::make_unique<EventData<T...>>()).first;
    }
    auto* typed = dynamic_cast<EventData<T...>*>(it->second.get());
    if (!typed) WrongKind(name);
    return typed;
  }
  // The listeners present now, in the order added.
  template <class... T>
  void Call(const std::string& name, const T&... data) {
    if (auto* entry = Entry<T...>(name, false)) CallEach(entry->actions, data...);
  }
  template <class... T>
  void Add(const std::string& name, Action<T...> callback) {
    if (auto* e = Entry<T...>(name, true)) e->actions.push_back(std::move(callback));
  }
  template <class... T>
  void Remove(const std::string& name, const Action<T...>& callback) {
    if (auto* e = Entry<T...>(name, false)) RemoveLast(e->actions, callback);
  }
  static void WrongKind(const std::string& name);
};

}  // namespace City
