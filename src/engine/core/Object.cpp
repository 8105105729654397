/*
 * Gives each object an id and a shared life flag, and forwards destruction, copying and survival
 * across scene loads to the current engine's world or to a template. Destroy requests for null or
 * dead objects stop here.
 */
#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Template.h"

namespace engine {

namespace {
std::atomic<uint64_t> g_nextId{1};
}

// Post-increment on the atomic gives the first object id 1 and keeps ids distinct across threads.
Object::Object() : life_(std::make_shared<LifeToken>()), id_(g_nextId++) {}

// Each Ref shares ownership of the token, so it can read this flag after the object's memory is
// gone.
Object::~Object() { life_->alive = false; }

void Object::Destroy(Object* obj, float delaySeconds) {
  if (!obj || !obj->alive()) return;
  Engine& e = Engine::current();
  // The deadline is absolute: a delay of 2.5 requested at time 10 is stored as 12.5.
  e.world().ScheduleDestroy(obj, e.time().time + static_cast<double>(delaySeconds));
}

void Object::DestroyImmediate(Object* obj) {
  if (!obj || !obj->alive()) return;
  Engine::current().world().DestroyImmediate(obj);
}

GameObject* Object::Instantiate(const Template& original, Transform* parent) { return original.Instantiate(parent); }

GameObject* Object::Instantiate(const std::shared_ptr<Template>& original, Transform* parent) {
  if (!original) {
    Debug::LogError("Instantiate: the template is null");
    return nullptr;
  }
  return original->Instantiate(parent);
}

GameObject* Object::Instantiate(const Template& original, Vector3 position, Quaternion rotation, Transform* parent) {
  GameObject* go = original.Instantiate(parent);
  if (go) go->transform()->SetPositionAndRotation(position, rotation);
  return go;
}

GameObject* Object::Instantiate(GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
  GameObject* go = Instantiate(original, parent, false);
  if (go) go->transform()->SetPositionAndRotation(position, rotation);
  return go;
}

void Object::DontDestroyOnLoad(Object* obj) {
  // A component stands for the game object it sits on.
  GameObject* go = dynamic_cast<GameObject*>(obj);
  if (!go) {
    if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
  }
  if (!go || !go->alive()) return;
  if (go->transform()->parent()) {
    Debug::LogWarning("DontDestroyOnLoad only works for root objects: " + go->path());
    return;
  }
  Engine::current().world().MarkSurvivor(go);
}

}  // namespace engine
