/*
 * Extends the takable obstacle with an armed state and a record of what it last touched.
 * SwitchActivity sets the state, and OnTriggerEnter fills the record only while it is set.
 */
#include "physics_characters/WeaponBase.h"

#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"
#include "physics_characters/CollisionEntity.h"

THRONG_COMPONENT(WeaponBase, WeaponBase);

void WeaponBase::Fields(engine::FieldVisitor& f) {
  TakableObstacle::Fields(f);
  f("_damageInfo", _damageInfo)("_collider", _collider)("_damageEffect", _damageEffect);
}

void WeaponBase::SwitchActivity(bool isActive) {
  _isActive = isActive;
  if (_rigidbody) _rigidbody->SetUseGravity(!isActive);
  if (_collider) _collider->SetTrigger(isActive);
}

void WeaponBase::OnTriggerEnter(engine::Collider& other) {
  // Colliders without a CollisionEntity on their own object are ignored, so scenery leaves the
  // last record intact.
  if (!_isActive || !other.GetGameObject().GetComponent<CollisionEntity>()) return;
  // The other collider's origin serves as the hit point, and the force points from the weapon
  // towards it.
  const engine::Vec3 hitPoint = other.GetTransform().Position();
  _damageInfo.DamagedRigidbody = other.AttachedRigidbody();
  _damageInfo.DamagePoint = hitPoint;
  _damageInfo.ForceDirection = engine::Normalized(hitPoint - GetTransform().Position());
  _damageInfo.DamageEffect = _damageEffect;
}
