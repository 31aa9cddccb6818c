#pragma once
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/object/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "physics_characters/CustomCharacter.h"

/// Walks a custom character's body the way its input says: the move
/// direction scaled to a speed, the body turned to face where it goes, and the
/// ragdoll controller's step cycle kept running while it walks. It stands
/// still while the character has no move target.
class CharacterMotor : public engine::Behaviour {
 public:
  engine::Ref<CustomCharacter> _character;
  engine::Ref<engine::Rigidbody> _rigidbody;
  /// Metres per second per metre of move direction.
  float _speedPerUnit = 1.5f;
  float _maxSpeed = 4;
  /// Degrees per second.
  float _turnSpeed = 540;

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void FixedUpdate() override;
};
