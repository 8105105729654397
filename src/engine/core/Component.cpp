/*
 * Ties a component to its surroundings: identity comes from its game object, while enabling and
 * coroutines go through the current engine's world and scheduler. The identity calls need
 * gameObject_ to be set.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/coroutine/CoroutineScheduler.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& t) const { return gameObject_->CompareTag(t); }

void Component::SetEnabled(bool enabled) { Engine::current().world().SetEnabled(this, enabled); }

// Can be false while enabled() is true, for example when the component sits on an inactive object.
bool Component::isActiveAndEnabled() const { return enableCalled_; }

CoroutineHandle Component::StartCoroutine(Coroutine routine) {
  if (!gameObject_->activeInHierarchy() || destroying_) {
    Debug::LogWarning("Coroutine not started: '" + gameObject_->path() + "' is inactive");
    // The caller gets an empty handle, and the routine never reaches the scheduler.
    return {};
  }
  return Engine::current().coroutines().Start(this, std::move(routine));
}

void Component::StopCoroutine(CoroutineHandle handle) { Engine::current().coroutines().Stop(handle); }

void Component::StopAllCoroutines() {
  // The count spares the scheduler a call for components that have no coroutines.
  if (coroutineCount_ > 0) Engine::current().coroutines().StopAll(this);
}

std::string Component::typeName() const { return RegisteredTypeName(*this); }

}  // namespace engine
