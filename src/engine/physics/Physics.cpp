/*
 * Forwards static calls to the PhysicsScene of the current engine's PhysicsWorld and keeps no
 * state of its own. Queries first turn their trigger option into a plain yes or no, then hand the
 * scene the ray or sphere with its layer mask. The Raycast overloads funnel into the one that
 * fills a RaycastHit. Changing a layer rule updates the matrix and then refilters those two
 * layers.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Log.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsScene.h"

namespace engine {

namespace {

physics_detail::PhysicsScene& Sim() { return PhysicsWorld::Get().scene(); }

// UseGlobal is resolved at the moment of the query, so a later SetQueriesHitTriggers affects later
// queries only.
bool HitTriggers(QueryTriggerInteraction q) {
  if (q == QueryTriggerInteraction::UseGlobal) return Sim().queriesHitTriggers;
  return q == QueryTriggerInteraction::Collide;
}

}  // namespace

Vector3 Physics::gravity() { return Sim().gravity(); }
void Physics::SetGravity(Vector3 g) { Sim().SetGravity(g); }
bool Physics::queriesHitTriggers() { return Sim().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { Sim().queriesHitTriggers = hit; }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  // Row() masks its index with 31, so layer 32 would read as layer 0; out-of-range numbers are
  // stopped here.
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
    Debug::LogError("IgnoreLayerCollision: layers must be 0..31 (got " + std::to_string(layer1) + ", " +
                    std::to_string(layer2) + ")");
    return;
  }
  physics_detail::PhysicsScene& s = Sim();
  // Already as asked: with ignore true and Collides() false, both sides are false and the
  // refiltering is skipped.
  if (s.matrix().Collides(layer1, layer2) == !ignore) return;
  s.matrix().SetIgnore(layer1, layer2, ignore);
  s.RefilterLayers(layer1, layer2);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  // Out-of-range layers count as not ignored, without the error the setter logs.
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
  return !Sim().matrix().Collides(layer1, layer2);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  return Sim().OverlapSphere(center, radius, layerMask, HitTriggers(triggers));
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  // The last argument is false for the closest hit and true in RaycastAll. On a miss the caller's
  // hit stays untouched.
  auto hits = Sim().Raycast(origin, direction, maxDistance, layerMask, HitTriggers(triggers), false);
  if (hits.empty()) return false;
  hit = hits.front();
  return true;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  return Sim().Raycast(origin, direction, maxDistance, layerMask, HitTriggers(triggers), true);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

void Physics::SyncTransforms() { Sim().Sync(); }

}  // namespace engine
