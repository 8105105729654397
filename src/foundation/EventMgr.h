#pragma once
#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "foundation/Singletons.h"

namespace classic {

// A handler of the classic bus: (event name, payload). Two handlers are equal when they call the same method on
// the same object, so a component removes exactly what it added:
//   EventMgr::Instance()->AddListener(EventName::gameOver, event_handler(this, &UI_Game_Ctrl::OnGameOver));
class event_handler {
 public:
  using Fn = std::function<void(const std::string& event_name, const std::any& udata)>;

  event_handler() = default;
  template <class C>
  event_handler(C* object, void (C::*method)(const std::string&, const std::any&))
      : object_(object), fn_([object, method](const std::string& n, const std::any& u) { (object->*method)(n, u); }) {
    static_assert(sizeof(method) <= sizeof(methodKey_));
    std::memcpy(methodKey_.data(), &method, sizeof(method));
  }
  // A free-standing callback; equal only to copies of itself.
  static event_handler FromFunction(Fn fn);

  void operator()(const std::string& name, const std::any& udata) const { fn_(name, udata); }
  bool operator==(const event_handler& o) const { return object_ == o.object_ && methodKey_ == o.methodKey_; }

 private:
  const void* object_ = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> methodKey_{};
  Fn fn_;
};

// The classic event bus: handlers by event name, called synchronously in the order they were added.
class EventMgr : public SingletonMono<EventMgr> {
 public:
  std::map<std::string, std::vector<event_handler>> dic;

  void init() {}
  void AddListener(const std::string& event_name, const event_handler& h);
  // Removes the most recently added handler equal to h; drops the name when its list becomes empty.
  void RemoveListener(const std::string& event_name, const event_handler& h);
  // Every handler of the name at the moment Emit starts, in order; changes made by handlers take effect from
  // the next Emit. A handler that throws stops the delivery and the error reaches the caller.
  void Emit(const std::string& event_name, const std::any& udata = {});
};

// The payload as JSON for tools (event logs): numbers, texts, booleans, 2D vectors; objects by their type.
std::string PayloadTypeName(const std::any& udata);

// The event log writes payloads of the play's own types through a writer the play hands down (it lies above the
// bus): true when it wrote `out`.
using PayloadWriter = bool (*)(const std::any& payload, nlohmann::json& out);
void SetPlayPayloadWriter(PayloadWriter writer);

}  // namespace classic
