/*
 * Runs Bullet's ray, sphere sweep and box tests over the dynamics world and the inert bodies, plus
 * the trigger world when triggers are wanted, and gathers raw candidates from all of them into one
 * list. The collectors decide little: each candidate is afterwards resolved to its ColliderRecord
 * and held against the layer mask. Casts then drop colliders that already contain or touch the
 * starting volume, while Overlap keeps just those that meet its sphere. Survivors leave as
 * RaycastHits or collider pointers.
 */
#include "engine/physics/CastQuery.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/physics/BodyRecord.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// One candidate copied out of Bullet's result, which lasts only for the callback. `fraction` runs
// from 0 at the start of the cast to 1 at its end.
struct RawHit {
  const btCollisionObject* object;
  int child;
  float fraction;
  btVector3 normal;
  btVector3 point;
};

// Bullet stores the index of a compound's child in m_triangleIndex; -1 stands for an object
// reported without shape info.
int ChildOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// Bullet reports the candidates on layers of the mask, so what the mask leaves
// out costs no narrow phase; the exact filtering happens per collider afterwards.
struct RayCollector final : btCollisionWorld::RayResultCallback {
  btVector3 from;
  btVector3 to;
  LayerMask layerMask = Physics::kAllLayers;
  bool inTriggerWorld = false;
  std::vector<RawHit> hits;
  // The two kinds of world are filtered differently: solids by their broadphase group bits,
  // triggers by the layer in their record, so `inTriggerWorld` has to match the world being
  // tested.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    // Solids carry the layers of their colliders as their group; each trigger is one collider.
    if (!inTriggerWorld) return (static_cast<uint32_t>(proxy->m_collisionFilterGroup) & layerMask) != 0;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const ColliderRecord* record = BulletScene::ColliderOf(object, -1);
    return record && ((1u << record->layer) & layerMask);
  }
  // m_closestHitFraction is returned without being lowered, so Bullet does not shorten the ray and
  // goes on reporting farther hits. Lowering it could lose the wanted hit, since the nearest
  // candidate may still be filtered out afterwards.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    const btVector3 normal = normalInWorldSpace
                                 ? result.m_hitNormalLocal
                                 : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    hits.push_back({result.m_collisionObject, ChildOf(result.m_localShapeInfo), result.m_hitFraction, normal,
                    from.lerp(to, result.m_hitFraction)});
    return m_closestHitFraction;
  }
};

struct SweepCollector final : btCollisionWorld::ConvexResultCallback {
  std::vector<RawHit> hits;
  // Lets everything through to the narrow phase; Sphere applies the mask to the results.
  bool needsCollision(btBroadphaseProxy*) const override { return true; }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    const btVector3 normal =
        normalInWorldSpace ? result.m_hitNormalLocal
                           : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    hits.push_back({result.m_hitCollisionObject, ChildOf(result.m_localShapeInfo), result.m_hitFraction, normal,
                    result.m_hitPointLocal});
    // Left unlowered for the same reason as in RayCollector: a nearer hit may be rejected later.
    return m_closestHitFraction;
  }
};

// Gathers objects whose broadphase boxes meet the query box, which is coarser than the real
// shapes, so Overlap must test each collider again.
struct BoxCollector final : btBroadphaseAabbCallback {
  std::vector<const btCollisionObject*> objects;
  bool process(const btBroadphaseProxy* proxy) override {
    objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

// `length` must be the clamped length the cast really used: a fraction of 0.25 over 40 units gives
// a distance of 10. The transform is the body's when there is one, otherwise the collider's own.
RaycastHit MakeHit(const ColliderRecord& record, const RawHit& raw, float length) {
  RaycastHit hit;
  hit.collider = record.collider;
  hit.rigidbody = record.body ? record.body->rigidbody : nullptr;
  hit.transform = hit.rigidbody ? &hit.rigidbody->GetTransform() : &record.collider->GetTransform();
  hit.point = FromBullet(raw.point);
  hit.normal = Normalized(FromBullet(raw.normal));
  hit.distance = raw.fraction * length;
  return hit;
}

}  // namespace

std::vector<RaycastHit> CastQuery::Ray(const Vec3& origin, const Vec3& direction, float maxDistance, bool all) const {
  std::vector<RaycastHit> hits;
  const Vec3 unit = Normalized(direction);
  const float length = std::min(maxDistance, kMaxDistance);
  // Written as a negated comparison so that a NaN distance is turned away along with zero and
  // negative ones. An infinite distance has already become 10000 here.
  if (unit == Vec3(0) || !(length > 0)) return hits;
  RayCollector collector;
  collector.from = ToBullet(origin);
  collector.to = ToBullet(origin + unit * length);
  collector.layerMask = layerMask_;
  scene_.Dynamics().rayTest(collector.from, collector.to, collector);
  scene_.Inert().rayTest(collector.from, collector.to, collector);
  // Set only once both solid worlds are done, because it changes how needsCollision reads a proxy.
  collector.inTriggerWorld = true;
  if (hitTriggers_) scene_.Triggers().rayTest(collector.from, collector.to, collector);
  for (const RawHit& raw : collector.hits) {
    const ColliderRecord* record = BulletScene::ColliderOf(raw.object, raw.child);
    // The group bits speak for a whole body, so the mask is checked again on the collider hit.
    // With parts on layers 2 and 5 the group is 36; a mask of 32 lets the body through, yet a hit
    // on the layer 2 part (bit 4) is dropped here.
    if (!record || !((1u << record->layer) & layerMask_) || Contains(record->world, origin)) continue;
    hits.push_back(MakeHit(*record, raw, length));
  }
  // Hits arrive grouped by world, not by distance. Equal distances keep their gathering order:
  // dynamics, inert, triggers. The cut to a single hit has to follow this sort.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  if (!all && hits.size() > 1) hits.resize(1);
  return hits;
}

// `hit` is written only when the result is true. Its distance is how far the sphere's centre
// travels before touching.
bool CastQuery::Sphere(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                       RaycastHit& hit) const {
  const Vec3 unit = Normalized(direction);
  const float length = std::min(maxDistance, kMaxDistance);
  if (unit == Vec3(0) || !(length > 0) || !(radius > 0)) return false;
  btSphereShape sphere(radius);
  const btTransform from = ToBullet(origin, Identity());
  const btTransform to = ToBullet(origin + unit * length, Identity());
  SweepCollector collector;
  scene_.Dynamics().convexSweepTest(&sphere, from, to, collector);
  scene_.Inert().convexSweepTest(&sphere, from, to, collector);
  if (hitTriggers_) scene_.Triggers().convexSweepTest(&sphere, from, to, collector);
  // Points into collector.hits, which stays valid because the list no longer grows once the sweeps
  // are done.
  const RawHit* best = nullptr;
  const ColliderRecord* bestRecord = nullptr;
  for (const RawHit& raw : collector.hits) {
    const ColliderRecord* record = BulletScene::ColliderOf(raw.object, raw.child);
    if (!record || !((1u << record->layer) & layerMask_) || OverlapsSphere(record->world, origin, radius)) continue;
    // The strict comparison keeps the earlier candidate on a tie.
    if (!best || raw.fraction < best->fraction) {
      best = &raw;
      bestRecord = record;
    }
  }
  if (!best) return false;
  hit = MakeHit(*bestRecord, *best, length);
  return true;
}

std::vector<Collider*> CastQuery::Overlap(const Vec3& center, float radius) const {
  const btVector3 min = ToBullet(center - Vec3(radius));
  const btVector3 max = ToBullet(center + Vec3(radius));
  BoxCollector collector;
  scene_.Dynamics().getBroadphase()->aabbTest(min, max, collector);
  scene_.Inert().getBroadphase()->aabbTest(min, max, collector);
  if (hitTriggers_) scene_.Triggers().getBroadphase()->aabbTest(min, max, collector);
  std::vector<const ColliderRecord*> found;
  auto consider = [&](const ColliderRecord* record) {
    if (record && ((1u << record->layer) & layerMask_) && OverlapsSphere(record->world, center, radius)) {
      found.push_back(record);
    }
  };
  for (const btCollisionObject* object : collector.objects) {
    // A body's object stands for all its solids, so each is tested on its own; an object without a
    // body stands for one collider.
    if (const BodyRecord* body = BulletScene::BodyOf(object)) {
      for (const ColliderRecord* solid : body->solids) consider(solid);
    } else {
      consider(BulletScene::ColliderOf(object, -1));
    }
  }
  // Serials are unique, so sorting by them makes the order independent of the broadphase and
  // brings repeats together, which std::unique needs.
  std::sort(found.begin(), found.end(),
            [](const ColliderRecord* a, const ColliderRecord* b) { return a->serial < b->serial; });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  std::vector<Collider*> colliders;
  for (const ColliderRecord* record : found) colliders.push_back(record->collider);
  return colliders;
}

}  // namespace engine
