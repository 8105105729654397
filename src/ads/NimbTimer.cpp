#include "ads/NimbTimer.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"

namespace nimb {

namespace {
struct TimerState {
  std::vector<std::unique_ptr<TimerComponent>> components;
  int tagCount = 1000;
  std::set<std::string> lateChannel;
  engine::Ref<NimbTimer> node;  // the loop's component; empty: not made yet, or gone with its engine
  // The walk goes over plain pointers (lists kept with their room between frames); a timer removed meanwhile
  // lives on in `retired` until the walk ends.
  bool walking = false;
  std::vector<TimerComponent*> batch, addedDuringWalk;
  std::vector<std::unique_ptr<TimerComponent>> retired;
};
TimerState& S() {
  static TimerState state;
  return state;
}

void Remove(TimerComponent* t) {
  TimerState& s = S();
  t->removed = true;
  // A pending late call may be asked for again once its timer has gone, fired or cleared.
  if (!t->lateKey.empty()) s.lateChannel.erase(t->lateKey);
  auto it = std::find_if(s.components.begin(), s.components.end(), [t](const auto& c) { return c.get() == t; });
  if (it == s.components.end()) return;
  if (s.walking) s.retired.push_back(std::move(*it));
  s.components.erase(it);
}

void Fire(TimerComponent* t, float frameTime) {
  if (t->removed) return;
  t->tm += frameTime;
  if (t->tm < t->life) return;
  t->tm -= t->life;
  if (t->count == 1) Remove(t);
  t->count -= 1;
  auto func = t->func;  // the callback may clear its own timer
  if (func) func();
}
}  // namespace

int NimbTimer::SetInterval(float interval, std::function<void()> func, int times) {
  TimerState& s = S();
  auto owned = std::make_unique<TimerComponent>();
  TimerComponent* t = owned.get();
  t->life = interval;
  t->func = std::move(func);
  t->count = times;
  t->tag = ++s.tagCount;
  s.components.push_back(std::move(owned));
  if (s.walking) s.addedDuringWalk.push_back(t);
  if (!s.node) Init();
  return t->tag;
}

int NimbTimer::SetTimeout(float delay, std::function<void()> func) { return SetInterval(delay, std::move(func), 1); }

void NimbTimer::CallerLate(float delay, const std::string& key, std::function<void()> func) {
  TimerState& s = S();
  if (s.lateChannel.count(key)) return;
  s.lateChannel.insert(key);
  int tag = SetTimeout(delay, std::move(func));
  if (TimerComponent* t = GetTimer(tag)) t->lateKey = key;
}

TimerComponent* NimbTimer::GetTimer(int tag) {
  for (auto& t : S().components)
    if (t->tag == tag) return t.get();
  return nullptr;
}

void NimbTimer::ClearTimer(int tag) {
  for (auto& t : S().components) {
    if (t->tag == tag) {
      Remove(t.get());
      return;
    }
  }
}

void NimbTimer::ClearTimers() {
  TimerState& s = S();
  for (auto& t : s.components) t->removed = true;
  if (s.walking) std::move(s.components.begin(), s.components.end(), std::back_inserter(s.retired));
  s.components.clear();
  s.lateChannel.clear();
}

void NimbTimer::Init() {
  engine::GameObject* go = engine::GameObject::Create("TimerNode");
  S().node = go->AddComponent<NimbTimer>();
}

void NimbTimer::Reset() {
  ClearTimers();
  TimerState& s = S();
  s.tagCount = 1000;
}

size_t NimbTimer::count() { return S().components.size(); }

void NimbTimer::Advance(float frameTime) {
  TimerState& s = S();
  // Never from inside a walk: the walk's lists are shared.
  if (s.components.empty() || s.walking) return;
  // Every timer present now advances once; so does every one added meanwhile. Removals never skip another.
  struct EndOfWalk {
    TimerState& s;
    ~EndOfWalk() {
      s.walking = false;
      s.batch.clear();
      s.addedDuringWalk.clear();
      s.retired.clear();
    }
  } end{s};
  s.walking = true;
  for (const auto& t : s.components) s.batch.push_back(t.get());
  while (!s.batch.empty()) {
    s.addedDuringWalk.clear();
    for (TimerComponent* t : s.batch) Fire(t, frameTime);
    s.batch.swap(s.addedDuringWalk);
  }
}

nlohmann::json NimbTimer::timers() const {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& t : S().components) out.push_back({{"tag", t->tag}, {"life", t->life}, {"count", t->count}});
  return out;
}

void NimbTimer::Awake() { engine::Object::DontDestroyOnLoad(gameObject()); }

void NimbTimer::Update() {
  if (running_ && S().node.get() == this) Advance(engine::Time::deltaTime());
}

void NimbTimer::OnApplicationPause(bool paused) {
  if (!isBackground) running_ = !paused;
}

void NimbTimer::OnDestroy() {
  if (S().node.get() == this) S().node.reset();
}

namespace {
void IgnoreTimers(NimbTimer&, const nlohmann::json&) {}
}  // namespace

MAW_COMPONENT(NimbTimer) {
  c.Field("isBackground", &NimbTimer::isBackground).Property("timers", &NimbTimer::timers, &IgnoreTimers);
}

}  // namespace nimb
