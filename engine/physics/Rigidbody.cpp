/*
 * Carries a body's settings and requests from the component to its Bullet body. Setters store the
 * value in the component first and then, while record_ is set, pass it on to the live body; with
 * no record the stored value simply waits. OnEnable and OnDisable hand the body to PhysicsWorld
 * and take it back. Pose requests differ: they are left in the record as a pending move for the
 * physics step, or go straight to the transform when there is no record.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/BodyRecord.h"
#include "engine/physics/BodySettings.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

THRONG_COMPONENT(Rigidbody, Rigidbody);

void Rigidbody::SetMass(float mass) {
  mass_ = mass;
  if (!record_) return;
  ApplyMass(*record_);
  WakeUp();
}

void Rigidbody::SetDrag(float drag) {
  drag_ = drag;
  if (record_) ApplyDamping(*record_, GetGameObject().GetWorld().Clock().fixedDeltaTime);
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = drag;
  if (record_) ApplyDamping(*record_, GetGameObject().GetWorld().Clock().fixedDeltaTime);
}

// While there is a record Bullet's value is the answer, since velocity_ holds only what was last
// set and does not follow the simulation.
Vec3 Rigidbody::Velocity() const { return record_ ? FromBullet(record_->body->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(const Vec3& velocity) {
  velocity_ = velocity;
  if (!record_ || isKinematic_) return;
  btRigidBody& body = *record_->body;
  // The factor is per world axis, so a 0 drops that component: (3, 5, 2) with a factor of (1, 0,
  // 1) becomes (3, 0, 2).
  body.setLinearVelocity(ToBullet(velocity) * body.getLinearFactor());
  body.activate(true);
}

Vec3 Rigidbody::AngularVelocity() const {
  return record_ ? FromBullet(record_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vec3& radiansPerSecond) {
  angularVelocity_ = radiansPerSecond;
  if (!record_ || isKinematic_) return;
  btRigidBody& body = *record_->body;
  body.setAngularVelocity(ToBullet(radiansPerSecond) * body.getAngularFactor());
  body.activate(true);
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (!record_ || isKinematic_) return;
  btRigidBody& body = *record_->body;
  const btVector3 f = ToBullet(force);
  // Bullet keeps the inverse mass, and 0 there stands for a body that cannot be pushed, so the
  // division is guarded. Multiplying by the mass cancels Bullet's own division: an acceleration of
  // 10 on a mass of 4 is applied as a force of 40, and 40 / 4 is 10 again.
  const btScalar mass = body.getInvMass() > 0 ? 1 / body.getInvMass() : 0;
  switch (mode) {
    case ForceMode::Force:
      body.applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      body.applyCentralForce(f * mass);
      break;
    case ForceMode::Impulse:
      body.applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      body.applyCentralImpulse(f * mass);
      break;
  }
  body.activate(true);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
  if (!record_ || isKinematic_) return;
  btRigidBody& body = *record_->body;
  const btVector3 f = ToBullet(force);
  // Bullet wants the point of application relative to the centre of mass, in world axes, not as a
  // world position.
  const btVector3 arm = ToBullet(position) - body.getCenterOfMassPosition();
  const btScalar mass = body.getInvMass() > 0 ? 1 / body.getInvMass() : 0;
  switch (mode) {
    case ForceMode::Force:
      body.applyForce(f, arm);
      break;
    case ForceMode::Acceleration:
      body.applyForce(f * mass, arm);
      break;
    case ForceMode::Impulse:
      body.applyImpulse(f, arm);
      break;
    case ForceMode::VelocityChange:
      body.applyImpulse(f * mass, arm);
      break;
  }
  body.activate(true);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  if (!record_) return;
  ApplyConstraints(*record_);
  WakeUp();
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  // Set before ChangeBodyType, which is given only this component and so must find the new value
  // in it.
  isKinematic_ = kinematic;
  if (record_) GetGameObject().GetWorld().GetSystem<PhysicsWorld>().ChangeBodyType(*this);
}

void Rigidbody::SetDetectCollisions(bool detect) {
  if (detect == detectCollisions_) return;
  detectCollisions_ = detect;
  if (record_) GetGameObject().GetWorld().GetSystem<PhysicsWorld>().ChangeBodyType(*this);
}

void Rigidbody::SetUseGravity(bool useGravity) {
  useGravity_ = useGravity;
  if (!record_) return;
  ApplyGravity(*record_, GetGameObject().GetWorld().GetSystem<PhysicsWorld>().Gravity());
  WakeUp();
}

void Rigidbody::WakeUp() {
  if (record_) record_->body->activate(true);
}

bool Rigidbody::IsSimulated() const { return record_ && !record_->inert; }

bool Rigidbody::IsSleeping() const { return record_ && !record_->body->isActive(); }

Vec3 Rigidbody::Position() const {
  if (!record_) return GetTransform().Position();
  // The body's pose is the object's pose times offset, so the inverse offset leads back to the
  // object. Without rotation, a body at y 6 with an offset of y 1 gives an object at y 5.
  return FromBullet((record_->body->getWorldTransform() * record_->offset.inverse()).getOrigin());
}

Quat Rigidbody::Rotation() const {
  if (!record_) return GetTransform().Rotation();
  return FromBullet((record_->body->getWorldTransform() * record_->offset.inverse()).getRotation());
}

void Rigidbody::MovePosition(const Vec3& position) {
  if (!record_) {
    GetTransform().SetPosition(position);
    return;
  }
  // The first request since the last step fills in the other half from the current pose, so moving
  // alone does not turn the body. If MoveRotation came first, hasMove is already set and its
  // rotation is kept.
  if (!record_->hasMove) record_->moveRotation = Rotation();
  record_->hasMove = true;
  record_->movePosition = position;
}

void Rigidbody::MoveRotation(const Quat& rotation) {
  if (!record_) {
    GetTransform().SetRotation(rotation);
    return;
  }
  if (!record_->hasMove) record_->movePosition = Position();
  record_->hasMove = true;
  record_->moveRotation = rotation;
}

void Rigidbody::OnEnable() { GetGameObject().GetWorld().GetSystem<PhysicsWorld>().AddBody(*this); }

void Rigidbody::OnDisable() {
  // FindSystem may give null, and then there is nothing to leave.
  if (auto* physics = GetGameObject().GetWorld().FindSystem<PhysicsWorld>()) physics->RemoveBody(*this);
}

}  // namespace engine
