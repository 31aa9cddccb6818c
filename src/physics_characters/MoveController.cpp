/*
 * Each frame this compares the character's pose with its target's and writes the result into the
 * character's input handler, which other code reads to move the body. Without a target or a
 * character it returns early and leaves the input as it was. A look-only target keeps the speed at
 * zero but still turns.
 */
#include "physics_characters/MoveController.h"

#include <algorithm>

#include "engine/object/ComponentRegistry.h"
#include "engine/platform/Log.h"
#include "physics_characters/CustomCharacter.h"
#include "physics_characters/LogText.h"

THRONG_COMPONENT(MoveController, MoveController);

namespace {
constexpr float kMinimumSpeed = 0.5f;
constexpr float kSpeedUpPerUnitBeyond = 0.1f;
// The turn is a fixed nudge against the facing angle, never zero.
constexpr float kTurn = 0.09f;
}  // namespace

void MoveController::Fields(engine::FieldVisitor& f) {
  f("customCharacter", customCharacter)("_isStartStopped", _isStartStopped);
}

void MoveController::Update() {
  _isStopped = false;
  const MoveTargetInfo* target = _target.Get();
  CustomCharacter* character = customCharacter.Get();
  if (!target || !target->Target || !character) return;
  const engine::Transform& goal = *target->Target;
  const engine::Transform& self = character->GetTransform();
  const engine::Vec3 toTarget = goal.Position() - self.Position();
  const float distance = engine::Magnitude(toTarget);
  // Only the sign is used below, to choose the direction of the turn; the size of the angle has no
  // effect.
  const float facing = engine::SignedAngle(goal.Forward(), self.Forward(), engine::kUp);
  ::CustomInputHandler* input = character->CustomInputHandler();

  float speed = 0;
  if (!target->IsOnlyLook) {
    // Facing away would give a negative product, so the factor never drops below the minimum.
    // Beyond the maximum distance it grows: facing the target head on at distance 8 with a maximum
    // of 3 gives 1 + 5 * 0.1 = 1.5.
    float k = std::max(glm::dot(self.Forward(), engine::Normalized(toTarget)), kMinimumSpeed);
    if (distance >= target->MaxDistanceToTarget) {
      k += (distance - target->MaxDistanceToTarget) * kSpeedUpPerUnitBeyond;
    } else if (CanStopped) {
      _isStopped = true;
      if (input) {
        input->TargetDirection = {0, 0};
        input->MoveDirection = {0, 0, 0};
      }
      return;
    }
    speed = distance < target->MinDistanceToTarget ? 0 : k;
  }

  engine::Log::Debug(LogText::Of(character));
  engine::Log::Debug(LogText::Of(input));
  if (!input) return;
  input->TargetDirection = {facing >= 0 ? -kTurn : kTurn, speed};
  // The offset is not normalized, so its length also grows with the distance.
  input->MoveDirection = speed * toTarget;
}
