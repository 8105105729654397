/*
 * Owns the game objects and drives their life: creation, activation, frame hooks and destruction.
 * Activation and enabling meet in CallEnable, which lists a component for the frame passes and
 * queues its Start; until RunStarts has set started_, RunList passes it over. Requests made
 * through ScheduleDestroy wait for ProcessDestroys, and memory is released in DestroyComponentNow
 * or FreeTree. Hooks can create, destroy or switch objects, so the loops around them work on Ref
 * snapshots or indexes and look at the flags again after a call.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/coroutine/CoroutineScheduler.h"

namespace engine {

namespace {

// Hooks run game code; an exception in one must not stop the frame, so it is logged with where it came from.
template <class F>
void CallHook(Component* c, const char* hook, F&& f) {
  // The hook may destroy c, so the guard tells whether the log can still ask it for its name and
  // path.
  Ref<Component> guard(c);
  try {
    f();
  } catch (const std::exception& e) {
    std::string where = guard ? c->typeName() + " on '" + c->gameObject()->path() + "'" : "a destroyed component";
    Debug::LogError(std::string("Exception in ") + hook + " of " + where + ": " + e.what());
  }
}

void PreOrder(GameObject* root, std::vector<GameObject*>& out) {
  out.push_back(root);
  for (Transform* child : root->transform()->children()) PreOrder(child->gameObject(), out);
}

void PostOrder(GameObject* root, std::vector<GameObject*>& out) {
  for (Transform* child : root->transform()->children()) PostOrder(child->gameObject(), out);
  out.push_back(root);
}

// Hooks may add or remove components, which would invalidate iterators over the live vector. A
// component added meanwhile is not in the copy; AddComponent wakes it itself if the object is
// active.
std::vector<Ref<Component>> Snapshot(const GameObject* go) {
  std::vector<Ref<Component>> out;
  out.reserve(go->components().size());
  for (Component* c : go->components()) out.emplace_back(c);
  return out;
}

// Null when no engine is current; callers then have no coroutines to stop.
CoroutineScheduler* Scheduler() {
  Engine* e = Engine::currentOrNull();
  return e ? &e->coroutines() : nullptr;
}

}  // namespace

World::World() : active_(std::make_unique<Scene>()) {
  active_->name_ = "Untitled";
  survivors_.name_ = "DontDestroyOnLoad";
}

// Runs in the destructor body, while the scenes and lists that OnDestroy hooks and FreeTree touch
// still exist.
World::~World() { DestroyAll(true); }

GameObject* World::CreateObject(const std::string& name, bool rect, Transform* parent, bool constructing) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(name));
  GameObject* go = owned.get();
  // Remembers the object's place in objects_, so FreeTree can remove it without a search.
  go->worldIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
  go->constructing_ = constructing;

  Transform* t = rect ? Transform::MakeRect() : new Transform();
  t->gameObject_ = go;
  // Keeps Activate from calling Awake on the transform.
  t->awoken_ = true;
  go->transform_ = t;
  go->components_.push_back(t);

  if (parent) {
    t->parent_ = parent;
    parent->children_.push_back(t);
    // The flag is set directly, without Activate: the transform is the only component so far, so
    // no hooks are due. Under construction it stays false until FinishConstruction.
    go->activeInHierarchy_ = !constructing && parent->gameObject()->activeInHierarchy_;
  } else {
    // Only a root is entered in a scene; a child is reached through its parent.
    AttachRoot(go, active_.get());
    go->activeInHierarchy_ = !constructing;
  }
  return go;
}

// Takes ownership: a refused component is freed with the unique_ptr, an accepted one belongs to
// the object until DestroyComponentNow or FreeTree deletes it. The result is also null when the
// component was destroyed by its own Awake or OnEnable. On an inactive object no hook runs yet;
// Activate catches up later.
Component* World::AddComponent(GameObject* go, std::unique_ptr<Component> component) {
  if (!component || !go || !go->alive()) return nullptr;
  if (dynamic_cast<Transform*>(component.get())) {
    Debug::LogError("An object has exactly one Transform; cannot add another to '" + go->path() + "'");
    return nullptr;
  }
  Component* c = component.release();
  c->gameObject_ = go;
  go->components_.push_back(c);
  if (go->activeInHierarchy_) {
    Ref<Component> ref(c);
    // Set before the call, so enabling or activating from inside Awake cannot run Awake a second
    // time.
    c->awoken_ = true;
    CallHook(c, "Awake", [c] { c->Awake(); });
    if (ref && c->enabled_ && go->activeInHierarchy_) CallEnable(c);
    if (!ref) return nullptr;
  }
  return c;
}

void World::FinishConstruction(GameObject* root) {
  if (!root->constructing_) return;
  root->constructing_ = false;
  RefreshActive(root);
}

void World::SetActive(GameObject* go, bool active) {
  if (go->activeSelf_ == active) return;
  go->activeSelf_ = active;
  RefreshActive(go);
}

void World::RefreshActive(GameObject* go) {
  GameObject* parent = go->parentObject();
  bool parentActive = parent ? parent->activeInHierarchy_ : true;
  // All four conditions must hold. An object with activeSelf_ set under an inactive parent gives
  // false; if it was inactive before, nothing changes and no hook runs.
  bool now = go->activeSelf_ && !go->constructing_ && !go->destroying_ && parentActive;
  if (now == go->activeInHierarchy_) return;
  if (now)
    Activate(go);
  else
    Deactivate(go);
}

void World::Activate(GameObject* root) {
  // Flags first for the whole tree that turns on, then the hooks, so every hook sees the final state.
  std::vector<Ref<GameObject>> changed;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->activeInHierarchy_ = true;
    changed.emplace_back(g);
    const auto& kids = g->transform_->children();
    // Pushed in reverse because the stack pops from the back: for children A and B, B goes in
    // first, so A and its subtree come out before B.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      GameObject* k = (*it)->gameObject();
      if (k->activeSelf_ && !k->constructing_ && !k->destroying_) stack.push_back(k);
    }
  }
  for (auto& ref : changed) {
    GameObject* g = ref.get();
    // A hook of an earlier object may have destroyed this one or switched it off again.
    if (!g || !g->activeInHierarchy_) continue;
    for (auto& cref : Snapshot(g)) {
      Component* c = cref.get();
      if (!c || c->destroying_) continue;
      if (!g->activeInHierarchy_) break;
      if (!c->awoken_) {
        c->awoken_ = true;
        CallHook(c, "Awake", [c] { c->Awake(); });
      }
      // Awake may have destroyed or disabled the component or deactivated the object, so all three
      // are checked anew.
      if (cref && c->enabled_ && g->activeInHierarchy_) CallEnable(c);
    }
  }
}

void World::Deactivate(GameObject* root) {
  std::vector<Ref<GameObject>> changed;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    // An inactive object has no active descendants, so its whole subtree can be left out.
    if (!g->activeInHierarchy_) continue;
    g->activeInHierarchy_ = false;
    changed.emplace_back(g);
    const auto& kids = g->transform_->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
  }
  for (auto& ref : changed) {
    GameObject* g = ref.get();
    if (!g) continue;
    for (auto& cref : Snapshot(g)) {
      if (Component* c = cref.get()) CallDisable(c, true);
    }
  }
}

// On an inactive object only the flag changes; Activate reads it when the object turns on.
// Transforms cannot be disabled.
void World::SetEnabled(Component* c, bool enabled) {
  if (c->enabled_ == enabled || dynamic_cast<Transform*>(c)) return;
  c->enabled_ = enabled;
  GameObject* go = c->gameObject_;
  if (!go->activeInHierarchy_ || c->destroying_) return;
  if (enabled) {
    if (!c->awoken_) {
      c->awoken_ = true;
      CallHook(c, "Awake", [c] { c->Awake(); });
    }
    if (c->alive() && c->enabled_ && go->activeInHierarchy_) CallEnable(c);
  } else {
    // Disabling a component leaves its coroutines alone, whereas deactivating its object stops
    // them.
    CallDisable(c, false);
  }
}

// enableCalled_ pairs the hooks: OnEnable is not repeated without an OnDisable in between. It is
// set before the hook, so a nested call returns at once.
void World::CallEnable(Component* c) {
  if (c->enableCalled_) return;
  c->enableCalled_ = true;
  Enlist(c);
  // May queue a component twice, for instance when it is enabled, disabled and enabled again
  // before RunStarts. The first entry sets started_ and the second is skipped.
  if (!c->started_) pendingStarts_.emplace_back(c);
  CallHook(c, "OnEnable", [c] { c->OnEnable(); });
}

void World::CallDisable(Component* c, bool stopCoroutines) {
  // Comes before the enableCalled_ test, because a component that is not enabled can still own
  // coroutines.
  if (stopCoroutines && c->coroutineCount_ > 0) {
    if (CoroutineScheduler* s = Scheduler()) s->StopAll(c);
  }
  if (!c->enableCalled_) return;
  c->enableCalled_ = false;
  CallHook(c, "OnDisable", [c] { c->OnDisable(); });
}

// Happens once per component. Disabling does not remove it from the lists, so it keeps its place,
// and a pass runs components in the order they were first enabled.
void World::Enlist(Component* c) {
  if (c->listed_) return;
  c->listed_ = true;
  static constexpr uint8_t bits[3] = {Component::kFixedUpdate, Component::kUpdate, Component::kLateUpdate};
  for (int i = 0; i < 3; ++i) {
    if (c->hooks_ & bits[i]) {
      c->slots_[i] = static_cast<int>(lists_[i].items.size());
      lists_[i].items.push_back(c);
    }
  }
}

void World::Delist(Component* c) {
  for (int i = 0; i < 3; ++i) {
    if (c->slots_[i] >= 0) {
      // Leaves a hole instead of erasing: a RunList loop may be under way, and erasing would shift
      // the entries behind this one and make their slots wrong.
      lists_[i].items[static_cast<size_t>(c->slots_[i])] = nullptr;
      ++lists_[i].holes;
      c->slots_[i] = -1;
    }
  }
}

void World::CompactLists() {
  for (int i = 0; i < 3; ++i) {
    PhaseList& l = lists_[i];
    // Waits until at least half the entries are holes: of 10 entries, 4 holes are left (8 < 10), 5
    // are compacted.
    if (l.holes == 0 || l.holes * 2 < l.items.size()) continue;
    size_t w = 0;
    for (Component* c : l.items) {
      if (!c) continue;
      c->slots_[i] = static_cast<int>(w);
      // w never passes the read position, so writing in place loses nothing and keeps the order.
      l.items[w++] = c;
    }
    l.items.resize(w);
    l.holes = 0;
  }
}

void World::RunList(int which, const char* hookName) {
  static constexpr uint8_t bits[3] = {Component::kFixedUpdate, Component::kUpdate, Component::kLateUpdate};
  PhaseList& l = lists_[which];
  // Index and size are read afresh each time because hooks can append and reallocate the vector.
  // Newcomers are reached in the same pass but skipped, as their Start has not run.
  for (size_t i = 0; i < l.items.size(); ++i) {
    Component* c = l.items[i];
    if (!c || !c->started_ || !c->enableCalled_) continue;
    try {
      switch (which) {
        case 0: c->FixedUpdate(); break;
        case 1: c->Update(); break;
        default: c->LateUpdate(); break;
      }
    } catch (const std::exception& e) {
      // The slot doubles as a sign of life: Delist clears it before the component is deleted, so c
      // may be used only while the slot still holds it.
      std::string where = l.items[i] == c ? c->typeName() + " on '" + c->gameObject()->path() + "'"
                                          : std::string("a destroyed component");
      Debug::LogError(std::string("Exception in ") + hookName + " of " + where + ": " + e.what());
    }
    // The base hook clears its bit: the class has no such hook, so it leaves the list for good.
    if (l.items[i] == c && !(c->hooks_ & bits[which])) {
      l.items[i] = nullptr;
      ++l.holes;
      // With -1 a later Delist passes over this list and does not count the hole twice.
      c->slots_[which] = -1;
    }
  }
}

void World::RunStarts() {
  std::vector<Ref<Component>> pending;
  // Starts queued by the hooks below go into the emptied member and wait for the next call.
  pending.swap(pendingStarts_);
  for (auto& ref : pending) {
    Component* c = ref.get();
    // A component disabled before its Start is dropped here; CallEnable queues it again, since
    // started_ is still false.
    if (!c || c->started_ || !c->enableCalled_) continue;
    c->started_ = true;
    CallHook(c, "Start", [c] { c->Start(); });
  }
}

void World::RunFixedUpdates() { RunList(0, "FixedUpdate"); }
void World::RunUpdates() { RunList(1, "Update"); }
void World::RunLateUpdates() {
  RunList(2, "LateUpdate");
  CompactLists();
}

void World::ScheduleDestroy(Object* obj, double atTime) {
  if (dynamic_cast<Transform*>(obj)) {
    Debug::LogError("A Transform cannot be destroyed; destroy its game object instead");
    return;
  }
  pendingDestroys_.push_back({Ref<Object>(obj), atTime});
}

void World::ProcessDestroys(double now) {
  // Destroying may schedule more destruction (OnDestroy hooks); keep going until nothing due is left.
  for (int round = 0; round < 64 && !pendingDestroys_.empty(); ++round) {
    std::vector<DestroyRequest> due, later;
    for (auto& r : pendingDestroys_) {
      if (!r.target) continue;
      (r.atTime <= now + 1e-9 ? due : later).push_back(std::move(r));
    }
    // Must be stored before the hooks run, since they append to pendingDestroys_ and a later
    // assignment would wipe their requests.
    pendingDestroys_ = std::move(later);
    if (due.empty()) break;
    for (auto& r : due)
      if (Object* o = r.target.get()) DestroyImmediate(o);
  }
}

void World::DestroyImmediate(Object* obj) {
  if (!obj || !obj->alive()) return;
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    DestroyObjectNow(go);
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    if (dynamic_cast<Transform*>(c)) {
      Debug::LogError("A Transform cannot be destroyed; destroy its game object instead");
      return;
    }
    DestroyComponentNow(c);
  }
}

void World::DestroyComponentNow(Component* c) {
  if (c->destroying_) return;
  // Set before the hooks, so a hook that destroys this component again returns at the check above.
  c->destroying_ = true;
  CallDisable(c, true);
  // A component that never had Awake gets no OnDestroy either.
  if (c->awoken_) CallHook(c, "OnDestroy", [c] { c->OnDestroy(); });
  GameObject* go = c->gameObject_;
  auto& comps = go->components_;
  comps.erase(std::remove(comps.begin(), comps.end(), c), comps.end());
  // The phase lists hold raw pointers, so the component must leave them before it is deleted.
  Delist(c);
  c->Kill();
  delete c;
}

void World::DestroyObjectNow(GameObject* go) {
  if (go->destroying_) return;
  std::vector<GameObject*> nodes;
  PreOrder(go, nodes);
  // The whole tree is marked before any hook runs, so RefreshActive and Activate cannot turn part
  // of it on again.
  for (GameObject* g : nodes) g->destroying_ = true;
  if (go->activeInHierarchy_) Deactivate(go);
  for (GameObject* g : nodes) {
    // Deactivate passed over objects that were already inactive, and an OnDisable hook may have
    // started new coroutines; both are caught here.
    for (Component* c : g->components_)
      if (c->coroutineCount_ > 0)
        if (CoroutineScheduler* s = Scheduler()) s->StopAll(c);
  }
  // OnDestroy children first; hooks may change the tree, so walk it again rather than trusting the snapshot.
  std::vector<GameObject*> post;
  PostOrder(go, post);
  std::vector<Ref<GameObject>> postRefs(post.begin(), post.end());
  for (auto& ref : postRefs) {
    GameObject* g = ref.get();
    if (!g) continue;
    for (auto& cref : Snapshot(g)) {
      Component* c = cref.get();
      if (!c || c->destroying_) continue;
      // Ensures one OnDestroy per component; the deletion itself is left to FreeTree.
      c->destroying_ = true;
      if (c->awoken_ && !dynamic_cast<Transform*>(c)) CallHook(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
  }
  if (!go->alive()) return;
  // The tree is unlinked from its parent or scene before it is freed, or a dangling pointer would
  // stay in children_ or roots_.
  if (Transform* p = go->transform_->parent_) {
    auto& kids = p->children_;
    kids.erase(std::remove(kids.begin(), kids.end(), go->transform_), kids.end());
    go->transform_->parent_ = nullptr;
  } else {
    DetachRoot(go);
  }
  FreeTree(go);
}

void World::FreeTree(GameObject* go) {
  for (Transform* child : std::vector<Transform*>(go->transform_->children_)) FreeTree(child->gameObject());
  // Ends all components before the first is deleted, so no destructor runs while a sibling still
  // counts as alive.
  for (Component* c : go->components_) {
    Delist(c);
    c->Kill();
  }
  // In reverse, so the transform, the first one added, goes last.
  for (auto it = go->components_.rbegin(); it != go->components_.rend(); ++it) delete *it;
  go->components_.clear();
  go->transform_ = nullptr;
  go->Kill();
  size_t idx = go->worldIndex_;
  // Fills the gap with the last object: with 5 objects and idx 1, the one at 4 moves to 1 and
  // takes worldIndex_ 1, then pop_back deletes go. With a stale index, freeing the moved object
  // later would remove a different one.
  if (idx != objects_.size() - 1) {
    std::swap(objects_[idx], objects_.back());
    objects_[idx]->worldIndex_ = idx;
  }
  objects_.pop_back();
}

void World::DestroyAll(bool includeSurvivors) {
  // Copied because DetachRoot edits roots_ while the trees are destroyed.
  std::vector<Ref<GameObject>> roots;
  for (GameObject* g : active_->roots_) roots.emplace_back(g);
  if (includeSurvivors)
    for (GameObject* g : survivors_.roots_) roots.emplace_back(g);
  for (auto& r : roots)
    if (GameObject* g = r.get()) DestroyObjectNow(g);
  if (includeSurvivors) {
    // Anything created by OnDestroy hooks during teardown goes too.
    while (!objects_.empty()) {
      // The last object may be a child; climbing to its root takes the whole tree in one step.
      GameObject* g = objects_.back().get();
      while (GameObject* p = g->parentObject()) g = p;
      DestroyObjectNow(g);
    }
    pendingStarts_.clear();
    pendingDestroys_.clear();
  }
}

// Expects a root: a child would end up in roots_ and in its parent's children_ at once.
void World::MarkSurvivor(GameObject* root) {
  if (root->scene_ == &survivors_) return;
  DetachRoot(root);
  AttachRoot(root, &survivors_);
}

void World::ResetActiveScene(const std::string& name, int buildIndex) {
  auto next = std::make_unique<Scene>();
  next->name_ = name;
  next->buildIndex_ = buildIndex;
  // Objects made during teardown stay with the new scene rather than dangle.
  next->roots_ = active_->roots_;
  // Repointed before the assignment below frees the old scene.
  for (GameObject* g : next->roots_) g->scene_ = next.get();
  active_ = std::move(next);
}

void World::AttachRoot(GameObject* go, Scene* scene, int index) {
  go->scene_ = scene;
  auto& roots = scene->roots_;
  // With 3 roots, index 1 inserts before the second, while -1 or 3 appends.
  if (index < 0 || index >= static_cast<int>(roots.size()))
    roots.push_back(go);
  else
    roots.insert(roots.begin() + index, go);
}

void World::DetachRoot(GameObject* go) {
  if (!go->scene_) return;
  auto& roots = go->scene_->roots_;
  roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
  go->scene_ = nullptr;
}

void World::BroadcastApplicationPause(bool paused) {
  // Collected first and called afterwards, so the hooks can change the tree without disturbing the
  // walk.
  std::vector<Ref<Component>> targets;
  ForEachRoot([&](GameObject* root) {
    root->ForEachInTree(
        [&](GameObject* g) {
          for (Component* c : g->components_)
            if (c->enableCalled_) targets.emplace_back(c);
          return true;
        },
        false);
    return true;
  });
  for (auto& ref : targets)
    if (Component* c = ref.get()) CallHook(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
}

// A false from f ends the walk across both scenes. The copy lets f attach or detach roots, but it
// holds raw pointers, so f must not destroy a root still to come.
void World::ForEachRoot(const std::function<bool(GameObject*)>& f) {
  for (Scene* s : loadedScenes()) {
    for (GameObject* g : std::vector<GameObject*>(s->roots_))
      if (!f(g)) return;
  }
}

}  // namespace engine
