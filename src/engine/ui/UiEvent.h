#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// A call a template wires to a widget event: a method registered with MAW_UI_METHOD on a component.
struct UiPersistentCall {
  Ref<Component> target;
  std::string method;
};

namespace detail {
// Logs a listener that threw; the other listeners still run.
void ReportUiListenerError(const char* what);
// Runs a registered method on its target; false when the target is gone or the method is unknown.
bool InvokeUiMethod(Component* target, const std::string& method);
}  // namespace detail

// The event list of a widget (onClick, onValueChanged...): template-wired calls first, then the listeners added
// at run time, in the order they were added. Listeners added while the event runs are called from the next
// invocation on; listeners removed while it runs are not called any more. A listener that throws is logged.
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  int AddListener(Listener fn) {
    int id = nextId_++;
    entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(fn), false}));
    return id;
  }
  bool RemoveListener(int id) {
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i]->id == id) {
        entries_[i]->removed = true;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
      }
    }
    return false;
  }
  // The run-time listeners; template-wired calls stay.
  void RemoveAllListeners() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
  }
  int listenerCount() const { return static_cast<int>(entries_.size()); }

  void Invoke(Args... args) {
    for (const UiPersistentCall& call : std::vector<UiPersistentCall>(persistent_)) {
      try {
        detail::InvokeUiMethod(call.target.get(), call.method);
      } catch (const std::exception& e) {
        detail::ReportUiListenerError(e.what());
      }
    }
    auto snapshot = entries_;
    for (const auto& e : snapshot) {
      if (e->removed) continue;
      try {
        e->fn(args...);
      } catch (const std::exception& ex) {
        detail::ReportUiListenerError(ex.what());
      }
    }
  }

  std::vector<UiPersistentCall>& persistentCalls() { return persistent_; }
  const std::vector<UiPersistentCall>& persistentCalls() const { return persistent_; }

 private:
  struct Entry {
    int id;
    Listener fn;
    bool removed;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  std::vector<UiPersistentCall> persistent_;
  int nextId_ = 1;
};

// Methods templates can wire to widget events, by component type and name.
class UiMethods {
 public:
  using Fn = std::function<void(Component&)>;
  static void Register(std::type_index type, const std::string& name, Fn fn);
  // Looks through the registered base classes of the component's class too.
  static const Fn* Find(const Component& target, const std::string& name);

  template <class T>
  static void Register(const std::string& name, void (T::*method)()) {
    Register(std::type_index(typeid(T)), name, [method](Component& c) { (static_cast<T&>(c).*method)(); });
  }
};

}  // namespace engine

// In a component's .cpp: MAW_UI_METHOD(NativeBannerAd, OnBtnClickListener); lets templates write
//   "onClick": [{"target": {"ref": "", "component": "NativeBannerAd"}, "method": "OnBtnClickListener"}]
#define MAW_UI_CAT_INNER(a, b) a##b
#define MAW_UI_CAT(a, b) MAW_UI_CAT_INNER(a, b)
#define MAW_UI_METHOD(Type, Method)                                                            \
  static const bool MAW_UI_CAT(maw_ui_method_, __COUNTER__) = [] {                             \
    ::engine::UiMethods::Register<Type>(#Method, &Type::Method);                               \
    return true;                                                                               \
  }()
