/*
 * Converts the character's input into rigidbody motion on each physics step. The horizontal
 * velocity comes from the move direction and is capped, and the body then turns towards it by a
 * limited angle. Without an enabled mover, a target or an input, the horizontal velocity is set to
 * zero.
 */
#include "physics_characters/demo/CharacterMotor.h"

#include "engine/core/Time.h"
#include "engine/object/ComponentRegistry.h"

THRONG_COMPONENT(CharacterMotor, CharacterMotor);

namespace {
constexpr float kWalkingSpeed = 0.1f;
}

void CharacterMotor::Fields(engine::FieldVisitor& f) {
  f("_character", _character)("_rigidbody", _rigidbody)("_speedPerUnit", _speedPerUnit)("_maxSpeed", _maxSpeed);
  f("_turnSpeed", _turnSpeed);
}

void CharacterMotor::FixedUpdate() {
  CustomCharacter* character = _character.Get();
  engine::Rigidbody* body = _rigidbody.Get();
  if (!character || !body) return;
  const ::MoveController* mover = character->MoveController();
  const ::CustomInputHandler* input = character->CustomInputHandler();
  const bool steered = mover && mover->Enabled() && mover->Target() && input;
  engine::Vec3 velocity = steered ? input->MoveDirection * _speedPerUnit : engine::Vec3{0, 0, 0};
  // Height is left out of the speed and the cap, then the body's own vertical velocity is put back
  // so that falling goes on undisturbed.
  velocity.y = 0;
  const float speed = engine::Magnitude(velocity);
  // With the defaults, a move direction of length 4 gives a speed of 6, which is scaled by 4 / 6
  // down to 4.
  if (speed > _maxSpeed) velocity *= _maxSpeed / speed;
  velocity.y = body->Velocity().y;
  body->SetVelocity(velocity);

  const bool walking = speed > kWalkingSpeed;
  if (APRController* ragdoll = character->AprController()) ragdoll->WalkForward = walking;
  // Returning here also keeps a near-zero vector out of LookRotation, which would have no
  // direction to face.
  if (!walking) return;
  const engine::Quat facing = engine::LookRotation({velocity.x, 0, velocity.z});
  const float turn = engine::Angle(body->Rotation(), facing);
  const float maxTurn = _turnSpeed * engine::Time::FixedDeltaTime();
  // At 540 degrees per second and a step of 0.02 s the limit is 10.8 degrees, so a turn of 90
  // covers a share of 0.12. Smaller turns finish at once, and a zero angle is never divided by.
  const float share = turn > maxTurn ? maxTurn / turn : 1.0f;
  body->MoveRotation(glm::slerp(body->Rotation(), facing, share));
}
