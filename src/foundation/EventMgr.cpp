/*
 * Delivers named events synchronously to the handlers listed under each name. Emit first reports
 * to the event trace when one is active, then calls the handlers from a copy of the list.
 * RemoveListener finds its handler by comparing object pointer and method key, since std::function
 * values cannot be compared.
 */
#include "foundation/EventMgr.h"

#include <atomic>

#include "engine/core/EventTrace.h"
#include "engine/core/TypeName.h"
#include "engine/math/Vector2.h"
#include "engine/scene/ComponentRegistry.h"

namespace classic {

namespace {
using engine::detail::ShortestFloat;

PayloadWriter& PlayWriter() {
  static PayloadWriter writer = nullptr;
  return writer;
}

nlohmann::json PayloadJson(const std::any& u) {
  if (!u.has_value()) return nullptr;
  nlohmann::json play;
  // The play's writer goes first, so a type it accepts skips the cases below.
  if (PlayWriter() && PlayWriter()(u, play)) return play;
  // any_cast matches the exact stored type: an unsigned 5 is not an int here and ends up as an
  // object with its type name.
  if (auto* f = std::any_cast<float>(&u)) return ShortestFloat(*f);
  if (auto* d = std::any_cast<double>(&u)) return *d;
  if (auto* i = std::any_cast<int>(&u)) return *i;
  if (auto* b = std::any_cast<bool>(&u)) return *b;
  if (auto* s = std::any_cast<std::string>(&u)) return *s;
  if (auto* c = std::any_cast<const char*>(&u)) return std::string(*c);
  if (auto* v = std::any_cast<engine::Vector2>(&u)) return {ShortestFloat(v->x), ShortestFloat(v->y)};
  return nlohmann::json{{"object", PayloadTypeName(u)}};
}
}  // namespace

event_handler event_handler::FromFunction(Fn fn) {
  // Each callback gets its own number as key, which copies share; object_ stays null, so the key
  // alone tells callbacks apart.
  static std::atomic<uintptr_t> next{1};
  event_handler h;
  uintptr_t id = next++;
  std::memcpy(h.methodKey_.data(), &id, sizeof(id));
  h.fn_ = std::move(fn);
  return h;
}

void EventMgr::AddListener(const std::string& event_name, const event_handler& h) { dic[event_name].push_back(h); }

void EventMgr::RemoveListener(const std::string& event_name, const event_handler& h) {
  auto it = dic.find(event_name);
  if (it == dic.end()) return;
  auto& list = it->second;
  for (auto r = list.rbegin(); r != list.rend(); ++r) {
    if (*r == h) {
      // A reverse iterator's base() lies one past its element, hence the std::next. With [a, b,
      // a], removing a erases the last one.
      list.erase(std::next(r).base());
      break;
    }
  }
  if (list.empty()) dic.erase(it);
}

void EventMgr::Emit(const std::string& event_name, const std::any& udata) {
  if (engine::EventTrace::active()) engine::EventTrace::Emit("classic", event_name, PayloadJson(udata));
  auto it = dic.find(event_name);
  if (it == dic.end()) return;
  // Without the copy, a handler that adds or removes listeners could invalidate the loop's
  // iterators. A handler removed during delivery is still called, so its object must live until
  // then.
  std::vector<event_handler> handlers = it->second;
  for (const event_handler& h : handlers) h(event_name, udata);
}

void SetPlayPayloadWriter(PayloadWriter writer) { PlayWriter() = writer; }

std::string PayloadTypeName(const std::any& udata) { return engine::TypeName(udata.type()); }

MAW_COMPONENT(EventMgr) {}

}  // namespace classic
