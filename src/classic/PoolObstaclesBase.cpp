/*
 * Destroys its own object when it collides with an object named exactly "Boss"; a collision
 * without a collider, or with anything else, leaves it in place.
 */
#include "classic/PoolObstaclesBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/ComponentRegistry.h"

namespace classic {

void PoolObstaclesBase::OnCollisionEnter(const engine::Collision& collision) {
  engine::Collider* other = collision.collider();
  if (!other || other->gameObject()->name() != "Boss") return;
  engine::Debug::Log("碰到了:" + other->gameObject()->name());
  engine::Object::Destroy(gameObject());
}

MAW_COMPONENT(PoolObstaclesBase) {}

}  // namespace classic
