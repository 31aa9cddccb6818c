/*
 * Compares each step's trigger and contact pairs with the previous ones and appends the
 * differences as events. Both halves follow the same path: a pass fills `current_`, a PairSet
 * splits it into `entered_` and `left_`, and serials are looked up to find the colliders. The
 * three vectors are shared scratch, so trigger events must be written out before the contacts are
 * collected.
 */
#include "engine/physics/EventCollector.h"

#include "engine/physics/BodyRecord.h"
#include "engine/physics/BodyRegistry.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/PairKey.h"

namespace engine {

namespace {

Vec3 VelocityNow(const ColliderRecord& collider) {
  return collider.body ? FromBullet(collider.body->body->getLinearVelocity()) : Vec3(0);
}
// The solver has already changed the body's velocity by the time events are collected, so the
// impact speed comes from the value saved before the step.
Vec3 VelocityBeforeStep(const ColliderRecord& collider) {
  return collider.body ? collider.body->velocityBeforeStep : Vec3(0);
}

}  // namespace

void EventCollector::Collect(const BodyRegistry& registry, const LayerMatrix& layers, const IgnoredPairs& ignores,
                             btDispatcher& dispatcher, std::vector<PhysicsEvent>& events) {
  current_.clear();
  triggerPass_.Run(registry.Colliders(), registry.Bodies(), registry.StaticsVersion(), layers, ignores, current_);
  triggerPairs_.Update(current_, entered_, left_);
  // A serial that is no longer registered yields no event, which is how pairs of departed
  // colliders vanish silently.
  auto add = [&](PhysicsEvent::Kind kind, uint64_t key) {
    const ColliderRecord* first = registry.FindSerial(FirstOf(key));
    const ColliderRecord* second = registry.FindSerial(SecondOf(key));
    if (first && second) events.emplace_back(kind, first->collider, second->collider);
  };
  for (uint64_t key : left_) add(PhysicsEvent::Kind::TriggerExit, key);
  for (uint64_t key : entered_) add(PhysicsEvent::Kind::TriggerEnter, key);
  CollectContacts(registry, dispatcher, events);
}

void EventCollector::CollectContacts(const BodyRegistry& registry, btDispatcher& dispatcher,
                                     std::vector<PhysicsEvent>& events) {
  contactPass_.Run(dispatcher);
  contactPass_.Keys(current_);
  contactPairs_.Update(current_, entered_, left_);
  for (uint64_t key : left_) {
    const ColliderRecord* first = registry.FindSerial(FirstOf(key));
    const ColliderRecord* second = registry.FindSerial(SecondOf(key));
    if (!first || !second) continue;
    PhysicsEvent& event = events.emplace_back(PhysicsEvent::Kind::CollisionExit, first->collider, second->collider);
    // A leave uses present velocities and carries no points or impulse.
    event.relativeVelocity = VelocityNow(*first) - VelocityNow(*second);
  }
  for (uint64_t key : entered_) {
    // Dereferenced unchecked because an entered key was taken from this same pass, whose records
    // were just resolved.
    const ContactPair& pair = *contactPass_.Find(key);
    const ColliderRecord& first = *registry.FindSerial(FirstOf(key));
    const ColliderRecord& second = *registry.FindSerial(SecondOf(key));
    PhysicsEvent& event = events.emplace_back(PhysicsEvent::Kind::CollisionEnter, first.collider, second.collider);
    // The sign turns Bullet's normal to face the event's first collider, the one with the lower
    // serial. If that collider is the manifold's second body, a normal of (0, 1, 0) becomes (0,
    // -1, 0).
    const btPersistentManifold& manifold = *pair.manifold;
    // Bullet's normal points from its second body towards its first.
    const float sign = pair.lowerIsFirst ? 1.0f : -1.0f;
    btVector3 impulse(0, 0, 0);
    for (int p = 0; p < manifold.getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold.getContactPoint(p);
      // Bullet has a point on each surface; the event reports the middle between them.
      const Vec3 position = FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
      event.points.push_back({position, FromBullet(point.m_normalWorldOnB) * sign, point.getDistance()});
      impulse += point.m_normalWorldOnB * point.getAppliedImpulse();
    }
    // Sums the normal impulses only, without friction, and takes the same sign as the normals so
    // that it pushes the first collider.
    event.impulseOnFirst = FromBullet(impulse) * sign;
    event.relativeVelocity = VelocityBeforeStep(first) - VelocityBeforeStep(second);
  }
}

}  // namespace engine
