#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <vector>

namespace City {

// A callback that knows whom it calls: two actions made from the same object and member function are equal,
// so a listener removes itself by passing a new action made the same way:
//   EventCenter::Inst().AddEventListener(EventName::GameOver, Action<>(this, &City_PlayerCtrl::OnGameOver));
//   EventCenter::Inst().RemoveEventListener(EventName::GameOver, Action<>(this, &City_PlayerCtrl::OnGameOver));
// A free-standing function (FromFunction) is equal only to copies of itself.
template <class... Args>
class Action {
 public:
  Action() = default;
  template <class C>
  Action(C* object, void (C::*method)(Args...))
      : object_(object), fn_([object, method](Args... a) { (object->*method)(a...); }) {
    static_assert(sizeof(method) <= sizeof(methodKey_));
    std::memcpy(methodKey_.data(), &method, sizeof(method));
  }
  static Action FromFunction(std::function<void(Args...)> fn) {
    static uintptr_t next = 1;
    Action a;
    uintptr_t id = next++;
    std::memcpy(a.methodKey_.data(), &id, sizeof(id));
    a.fn_ = std::move(fn);
    return a;
  }

  void operator()(Args... a) const {
    if (fn_) fn_(a...);
  }
  explicit operator bool() const { return static_cast<bool>(fn_); }
  bool operator==(const Action& o) const { return object_ == o.object_ && methodKey_ == o.methodKey_; }
  // The object the action calls (null for free-standing functions).
  const void* target() const { return object_; }

 private:
  const void* object_ = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> methodKey_{};
  std::function<void(Args...)> fn_;
};

// Calls the actions of the list as it is at the start: an action may add or remove actions of the list.
template <class... Args, class... Data>
void CallEach(const std::vector<Action<Args...>>& list, const Data&... data) {
  if (list.empty()) return;
  std::vector<Action<Args...>> snapshot = list;
  for (const Action<Args...>& a : snapshot) a(data...);
}

// Removes the most recently added action equal to the callback; false when there is none.
template <class... Args>
bool RemoveLast(std::vector<Action<Args...>>& list, const Action<Args...>& callback) {
  for (auto r = list.rbegin(); r != list.rend(); ++r) {
    if (*r == callback) {
      list.erase(std::next(r).base());
      return true;
    }
  }
  return false;
}

}  // namespace City
