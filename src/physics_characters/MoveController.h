#pragma once
#include "core/IFullInititable.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/object/Ref.h"
#include "physics_characters/MoveTargetLink.h"

class CustomCharacter;

/// Turns a move target into the input axes of a custom character: a speed on
/// the vertical axis, a small constant turn on the horizontal one, and the
/// offset to the target scaled by the speed as the move direction.
class MoveController : public engine::Behaviour, public IFullInititable {
 public:
  /// The character it steers.
  engine::Ref<CustomCharacter> customCharacter;
  /// What CanStopped becomes on Initialize.
  bool _isStartStopped = false;
  MoveTargetLink _target;
  /// The character was stopped in this frame.
  bool _isStopped = false;
  /// Whether the character may stop inside the target's maximum distance.
  bool CanStopped = true;

  const MoveTargetLink& Target() const { return _target; }
  void SetTarget(MoveTargetLink target) { _target = target; }

  void Initialize() override { CanStopped = _isStartStopped; }
  void Dispose() override { SetEnabled(false); }

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Update() override;
};
