/*
 * Runs component-owned coroutines from wait to wait. Start executes a sequence up to its first
 * wait; each awaitable then lands in Suspend, which records the condition and the innermost handle
 * on the entry g_running points to, and the two frame passes resume entries whose wait is due.
 * Suspend and the passes read their clock from Engine::current(), so an engine must be current. An
 * entry owns its root frame until it finishes, and finished entries stay listed until no pass is
 * under way.
 */
#include "engine/coroutine/CoroutineScheduler.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// The entry whose coroutine is running right now; awaitables register their wait on it.
struct Running {
  // Untyped because Entry is private to CoroutineScheduler and cannot be named here; Suspend casts
  // it back.
  void* entry = nullptr;
  CoroutineScheduler* scheduler = nullptr;
};
thread_local Running g_running;
}  // namespace

CoroutineScheduler::~CoroutineScheduler() { Clear(); }

void CoroutineScheduler::Clear() {
  for (auto& e : entries_) {
    // A finished entry has an empty root and already gave back its owner's count, so this test
    // prevents counting it down twice.
    if (e->root && !e->running) {
      if (Component* c = e->owner.get()) --c->coroutineCount_;
      e->root.destroy();
      e->root = {};
    }
  }
  entries_.clear();
}

// The first stretch runs before this returns, so the handle may name a coroutine that has already
// ended. An empty routine yields id 0, which no entry has because ids start at 1.
CoroutineHandle CoroutineScheduler::Start(Component* owner, Coroutine routine) {
  if (!routine.valid()) return {};
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->owner = owner;
  entry->ownerRaw = owner;
  entry->root = routine.release();
  entry->leaf = entry->root;
  // The entry lives on the heap, so this reference survives entries_ growing when the routine
  // starts further coroutines.
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  ++owner->coroutineCount_;
  Resume(e);
  return CoroutineHandle{e.id};
}

void CoroutineScheduler::Resume(Entry& e) {
  // A running coroutine may start another. Restoring the outer entry afterwards makes the outer
  // one's next wait register on itself.
  Running saved = g_running;
  g_running = {&e, this};
  e.running = true;
  // Resuming the leaf is enough for nested routines: when it ends, its final awaiter transfers to
  // the outer one within this same call.
  e.leaf.resume();
  e.running = false;
  g_running = saved;
  // Stop only flags a running entry, since a frame must not be destroyed while it executes; the
  // flag is honoured here.
  if (e.root.done() || e.stopRequested) Finish(e);
}

void CoroutineScheduler::Finish(Entry& e) {
  if (e.finished) return;
  e.finished = true;
  if (e.root) {
    if (!e.stopRequested && e.root.done() && e.root.promise().error) {
      std::string where = e.owner ? e.ownerRaw->typeName() + " on '" + e.ownerRaw->gameObject()->path() + "'"
                                  : std::string("a destroyed component");
      try {
        std::rethrow_exception(e.root.promise().error);
      } catch (const std::exception& ex) {
        Debug::LogError("Exception in a coroutine of " + where + ": " + ex.what());
      } catch (...) {
        Debug::LogError("Exception in a coroutine of " + where);
      }
    }
    // Also frees nested Coroutine objects held in the root's frame, and with them their own
    // frames.
    e.root.destroy();
    e.root = {};
  }
  if (Component* c = e.owner.get()) --c->coroutineCount_;
  e.wait.predicate = nullptr;
}

void CoroutineScheduler::Suspend(std::coroutine_handle<> leaf, WaitAwaiter wait) {
  if (!g_running.entry) {
    throw std::logic_error("A coroutine waited outside StartCoroutine; start it with StartCoroutine");
  }
  auto& e = *static_cast<Entry*>(g_running.entry);
  TimeState& t = Engine::current().time();
  e.leaf = leaf;
  // A wait begun in frame 10 is first looked at in frame 11, even WaitSeconds(0). WaitSeconds(0.5)
  // begun at time 2.0 sets until to 2.5, and both tests must pass.
  e.readyFrame = t.frameCount + 1;
  switch (wait.kind) {
    case WaitKind::Seconds: e.until = t.time + wait.amount; break;
    case WaitKind::Realtime: e.until = t.realtime + wait.amount; break;
    default: e.until = 0.0; break;
  }
  // End-of-frame waits resume this frame unless the end-of-frame pass is already running.
  if (wait.kind == WaitKind::EndOfFrame && !(g_running.scheduler->passDepth_ > 0 && g_running.scheduler->inEndOfFrame_))
    e.readyFrame = t.frameCount;
  e.wait = std::move(wait);
}

void CoroutineScheduler::ResumeFrameWaits() { ResumeWhere(false); }
void CoroutineScheduler::ResumeEndOfFrameWaits() { ResumeWhere(true); }

void CoroutineScheduler::ResumeWhere(bool endOfFrame) {
  TimeState& t = Engine::current().time();
  ++passDepth_;
  inEndOfFrame_ = endOfFrame;
  // Entries started during this pass are not looked at before their ready frame.
  size_t count = entries_.size();
  // With passDepth_ above zero StopAll does not compact, so indexes keep their meaning while
  // resumed code stops coroutines.
  for (size_t i = 0; i < count && i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (e.finished || e.running) continue;
    Component* owner = e.owner.get();
    // An inactive owner ends its coroutines for good; they do not continue when it is activated
    // again.
    if (!owner || !owner->gameObject()->activeInHierarchy()) {
      e.stopRequested = true;
      Finish(e);
      continue;
    }
    if ((e.wait.kind == WaitKind::EndOfFrame) != endOfFrame) continue;
    if (t.frameCount < e.readyFrame) continue;
    bool ready = true;
    switch (e.wait.kind) {
      // The tolerance absorbs rounding in summed frame times: 2.4999999999 already counts as 2.5.
      case WaitKind::Seconds: ready = t.time + 1e-9 >= e.until; break;
      case WaitKind::Realtime: ready = t.realtime + 1e-9 >= e.until; break;
      case WaitKind::Until: ready = !e.wait.predicate || e.wait.predicate(); break;
      default: break;
    }
    if (ready && !e.finished) Resume(e);
  }
  inEndOfFrame_ = false;
  --passDepth_;
  if (passDepth_ == 0) Compact();
}

void CoroutineScheduler::Compact() {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->finished; }),
                 entries_.end());
}

void CoroutineScheduler::Stop(CoroutineHandle handle) {
  for (auto& e : entries_) {
    if (e->id != handle.id || e->finished) continue;
    e->stopRequested = true;
    if (!e->running) Finish(*e);
    return;
  }
}

// Matches on the raw address, so it does not depend on the Ref still resolving.
void CoroutineScheduler::StopAll(Component* owner) {
  for (auto& e : entries_) {
    if (e->finished || e->ownerRaw != owner) continue;
    e->stopRequested = true;
    if (!e->running) Finish(*e);
  }
  if (passDepth_ == 0) Compact();
}

bool CoroutineScheduler::IsRunning(CoroutineHandle handle) const {
  for (auto& e : entries_)
    if (e->id == handle.id) return !e->finished;
  // Ids are not reused, so one that Compact has erased reads as ended.
  return false;
}

size_t CoroutineScheduler::runningCount() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->finished; }));
}

bool CoroutineHandle::await_ready() const {
  Engine* e = Engine::currentOrNull();
  return !e || !e->coroutines().IsRunning(*this);
}

void CoroutineHandle::await_suspend(std::coroutine_handle<> h) const {
  CoroutineHandle self = *this;
  // Captures the handle by value, so the predicate does not rely on the awaited object. The end is
  // noticed by polling, at the earliest in the next frame.
  CoroutineScheduler::Suspend(h, WaitAwaiter{WaitKind::Until, 0.0, [self] {
                                               return !Engine::current().coroutines().IsRunning(self);
                                             }});
}

void WaitAwaiter::await_suspend(std::coroutine_handle<> h) { CoroutineScheduler::Suspend(h, std::move(*this)); }

}  // namespace engine
