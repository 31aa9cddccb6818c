/*
 * Turns the engine's contact callbacks on one body collider into events that carry the entity
 * itself, so one listener can serve many colliders and still ask which was touched. Delivery
 * depends on who subscribed, not on the stored controller reference.
 */
#include "physics_characters/CollisionEntity.h"

#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Log.h"
#include "physics_characters/CharacterCollisionController.h"
#include "physics_characters/LogText.h"

THRONG_COMPONENT(CollisionEntity, CollisionEntity);

void CollisionEntity::Fields(engine::FieldVisitor& f) {
  f("_characterCollision", _characterCollision)("_canTakeObstacle", _canTakeObstacle);
  f("_canSendCollisions", _canSendCollisions);
}

CharacterCollisionController* CollisionEntity::CharacterCollision() const { return _characterCollision.Get(); }

void CollisionEntity::OnValidate() {
  if (!_characterCollision) _characterCollision = GetComponentInParent<CharacterCollisionController>();
}

void CollisionEntity::OnCollisionEnter(const engine::Collision& collision) { OnCollide.Invoke(this, collision); }

void CollisionEntity::OnTriggerEnter(engine::Collider& other) {
  // Listeners run to completion before the contact is logged.
  OnTriggerCollide.Invoke(this, other);
  engine::Log::Debug(LogText::Of(&other));
}
