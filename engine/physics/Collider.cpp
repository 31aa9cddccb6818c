/*
 * Passes a collider's life cycle on to PhysicsWorld: enabling adds it, disabling removes it,
 * destroying forgets it, and a changed shape is rebuilt. The record pointer tells whether the
 * collider is in the world.
 */
#include "engine/physics/Collider.h"

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/BodyRecord.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Collider::SetTrigger(bool trigger) {
  // Setting the same value must not reshape, as that would drop the collider's pairs.
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetCenter(const Vec3& center) {
  center_ = center;
  ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const { return record_ && record_->body ? record_->body->rigidbody : nullptr; }

Bounds Collider::WorldBounds() const {
  if (!record_) return {GetTransform().Position(), Vec3(0)};
  return Bounds::FromMinMax(record_->world.min, record_->world.max);
}

void Collider::OnEnable() { GetGameObject().GetWorld().GetSystem<PhysicsWorld>().AddCollider(*this); }

void Collider::OnDisable() {
  if (auto* physics = GetGameObject().GetWorld().FindSystem<PhysicsWorld>()) physics->RemoveCollider(*this);
}

void Collider::OnDestroy() {
  if (auto* physics = GetGameObject().GetWorld().FindSystem<PhysicsWorld>()) physics->ForgetCollider(*this);
}

// Without a record there is nothing to rebuild; the new values just stay in the fields.
void Collider::ShapeChanged() {
  if (record_) GetGameObject().GetWorld().GetSystem<PhysicsWorld>().ReshapeCollider(*this);
}

}  // namespace engine
