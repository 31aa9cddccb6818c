#pragma once
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics/FixedJoint.h"
#include "physics_characters/TakableObstacle.h"

/// A grab point on a character's body, such as a hand. It holds one obstacle
/// at a time by welding it on with a fixed joint of its own.
class AutoTakeComponent : public engine::Behaviour {
 public:
  /// Where a held obstacle is put.
  engine::Ref<engine::Transform> _takePoint;
  engine::Ref<engine::FixedJoint> _fixedJoint;
  bool _isTaking = false;
  /// The held obstacle, or the last one held.
  engine::Ref<TakableObstacle> _takableObstacle;

  bool TryTake(TakableObstacle* obstacle);
  /// Lets go of the held obstacle, which falls free at the next physics step.
  bool TryThrowObstacle(TakableObstacle*& obstacle);

  void Fields(engine::FieldVisitor& f) override { f("_takePoint", _takePoint); }
};
