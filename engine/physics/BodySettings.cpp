/*
 * Carries a Rigidbody's settings over to the Bullet body of the same BodyRecord. Each Apply
 * function reads the component afresh and writes one group of Bullet properties, so it can run
 * alone after a single change, while ApplyAll runs them together. The record must already hold its
 * component and body, and ApplyMass also reads the body's shape and the list of solids.
 */
#include "engine/physics/BodySettings.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>

#include <algorithm>
#include <cmath>

#include "engine/object/Transform.h"
#include "engine/physics/BodyRecord.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Gives 0 for a frozen axis and 1 for a free one: with only the x flag set the result is (0, 1,
// 1).
btVector3 Factor(RigidbodyConstraints constraints, RigidbodyConstraints x, RigidbodyConstraints y,
                 RigidbodyConstraints z) {
  return btVector3(HasAll(constraints, x) ? 0.0f : 1.0f, HasAll(constraints, y) ? 0.0f : 1.0f,
                   HasAll(constraints, z) ? 0.0f : 1.0f);
}

// Our drag shrinks velocity by 1 / (1 + drag dt) per step; Bullet multiplies by (1 - damping)^dt.
float BulletDamping(float drag, float dt) {
  // The formula divides by dt, so a zero step has to leave here.
  if (drag <= 0 || dt <= 0) return 0;
  // Solves (1 - d)^dt = 1 / (1 + drag dt) for d. With drag 1 and dt 0.02, d is 1 - 1.02^-50, about
  // 0.628, and Bullet's 0.372^0.02 gives back 1 / 1.02.
  return std::clamp(1.0f - std::pow(1.0f + dt * drag, -1.0f / dt), 0.0f, 1.0f);
}

}  // namespace

btTransform ObjectPose(const Transform& transform) { return ToBullet(transform.Position(), transform.Rotation()); }

void ApplyMass(BodyRecord& record) {
  const Rigidbody& rigidbody = *record.rigidbody;
  btRigidBody& body = *record.body;
  if (rigidbody.IsKinematic()) {
    body.setMassProps(0, btVector3(0, 0, 0));
    // Bullet marks massless bodies static; ours stays kinematic.
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
  } else {
    // Bullet reads a mass of 0 as immovable, so a dynamic body keeps at least a tiny one.
    const float mass = std::max(rigidbody.Mass(), 1e-6f);
    btVector3 inertia(0, 0, 0);
    // Without solids there is no geometry to take an inertia from.
    if (record.solids.empty()) {
      inertia.setValue(mass / 6, mass / 6, mass / 6);  // a unit cube's
    } else {
      body.getCollisionShape()->calculateLocalInertia(mass, inertia);
    }
    body.setMassProps(mass, inertia);
  }
  // setMassProps stores only the local inertia; the world tensor has to be derived again from it
  // and the rotation.
  body.updateInertiaTensor();
}

void ApplyMotionType(BodyRecord& record) {
  btRigidBody& body = *record.body;
  const int flags =
      body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (record.rigidbody->IsKinematic()) {
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.forceActivationState(DISABLE_DEACTIVATION);  // kinematic bodies must never sleep
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
  } else {
    body.setCollisionFlags(flags);
    // Forced, because a plain state change is ignored while DISABLE_DEACTIVATION is set, as it is
    // after a kinematic spell.
    body.forceActivationState(ACTIVE_TAG);
    // Also resets the timer that counts towards sleep.
    body.activate(true);
  }
}

void ApplyDamping(BodyRecord& record, float fixedDeltaTime) {
  const Rigidbody& rigidbody = *record.rigidbody;
  // The result depends on the step length, so a new fixed step needs this call again.
  record.body->setDamping(BulletDamping(rigidbody.Drag(), fixedDeltaTime),
                          BulletDamping(rigidbody.AngularDrag(), fixedDeltaTime));
}

void ApplyConstraints(BodyRecord& record) {
  using C = RigidbodyConstraints;
  const C constraints = record.rigidbody->Constraints();
  btRigidBody& body = *record.body;
  const btVector3 linear = Factor(constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ);
  const btVector3 angular = Factor(constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ);
  body.setLinearFactor(linear);
  body.setAngularFactor(angular);
  // Bullet scales forces by the factors but integrates the velocity as it is.
  body.setLinearVelocity(body.getLinearVelocity() * linear);
  body.setAngularVelocity(body.getAngularVelocity() * angular);
}

void ApplyGravity(BodyRecord& record, const Vec3& worldGravity) {
  btRigidBody& body = *record.body;
  if (record.rigidbody->UseGravity()) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(ToBullet(worldGravity));
  } else {
    // Without the flag Bullet would put the world's gravity back when a dynamic body is added or
    // the world's gravity is set.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
}

void ApplyAll(BodyRecord& record, float fixedDeltaTime, const Vec3& worldGravity) {
  ApplyMass(record);
  ApplyMotionType(record);
  ApplyDamping(record, fixedDeltaTime);
  ApplyConstraints(record);
  ApplyGravity(record, worldGravity);
}

}  // namespace engine
