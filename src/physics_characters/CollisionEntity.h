#pragma once
#include "engine/core/Event.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

class CharacterCollisionController;

/// Sits on a body collider of a physics character and forwards its physical
/// collisions and trigger contacts to the character's collision controller.
class CollisionEntity : public engine::Behaviour {
 public:
  engine::Event<CollisionEntity*, const engine::Collision&> OnCollide;
  engine::Event<CollisionEntity*, engine::Collider&> OnTriggerCollide;
  engine::Ref<CharacterCollisionController> _characterCollision;
  /// Trigger contacts of this collider may grab obstacles.
  bool _canTakeObstacle = false;
  /// The controller listens to this collider.
  bool _canSendCollisions = false;

  CharacterCollisionController* CharacterCollision() const;
  bool CanTakeObstacle() const { return _canTakeObstacle; }
  bool CanSendCollisions() const { return _canSendCollisions; }

  /// Fills an empty owner with the controller on this object or its nearest ancestor.
  void OnValidate();

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;
};
