/*
 * Forwards static calls to the PhysicsWorld system of whichever World is current at the time of
 * the call. No state is kept here, so settings and ignored pairs belong to that world and do not
 * follow a change of world. Beyond forwarding, the code reduces ray hit lists to a yes or no and
 * translates between "ignore" here and "collide" in the layer matrix.
 */
#include "engine/physics/Physics.h"

#include "engine/object/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
PhysicsWorld& Current() { return World::Current().GetSystem<PhysicsWorld>(); }
}  // namespace

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask layerMask, QueryTriggerInteraction triggers) {
  // The last argument, `all`, is false because just the front entry is used. When the list is
  // empty, `hit` keeps its earlier value.
  const std::vector<RaycastHit> hits = Current().Raycast(origin, direction, maxDistance, layerMask, triggers, false);
  if (hits.empty()) return false;
  hit = hits.front();
  return true;
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask layerMask,
                      QueryTriggerInteraction triggers) {
  return !Current().Raycast(origin, direction, maxDistance, layerMask, triggers, false).empty();
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            LayerMask layerMask, QueryTriggerInteraction triggers) {
  return Current().Raycast(origin, direction, maxDistance, layerMask, triggers, true);
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit, float maxDistance,
                         LayerMask layerMask, QueryTriggerInteraction triggers) {
  return Current().SphereCast(origin, radius, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, LayerMask layerMask,
                                              QueryTriggerInteraction triggers) {
  return Current().OverlapSphere(center, radius, layerMask, triggers);
}

// Stored by collider id, apart from the layer matrix, so changing one leaves the other as it is.
void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) { Current().SetIgnoreCollision(a, b, ignore); }

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) { return Current().IsIgnored(a, b); }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  // The matrix stores what collides, hence the negation: ignoring 8 and 10 sets their pair to
  // false. A layer outside 0 to 31 throws std::out_of_range.
  Current().SetLayerCollision(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) { return !Current().Layers().Collides(layer1, layer2); }

Vec3 Physics::Gravity() { return Current().Gravity(); }

void Physics::SetGravity(const Vec3& gravity) { Current().SetGravity(gravity); }

bool Physics::QueriesHitTriggers() { return Current().QueriesHitTriggers(); }

void Physics::SetQueriesHitTriggers(bool hit) { Current().SetQueriesHitTriggers(hit); }

// Queries do not push moved transforms themselves, so call this first when a query must see a move
// made since the last step.
void Physics::SyncTransforms() { Current().SyncTransforms(); }

}  // namespace engine
