#pragma once
#include "engine/object/Fields.h"
#include "engine/object/Transform.h"

/// A move target shared by reference: the transform to follow and the
/// distances between which a character neither hurries nor stops.
struct MoveTargetInfo {
  engine::Ref<engine::Transform> Target;
  float MinDistanceToTarget = 0;
  float MaxDistanceToTarget = 0;
  bool IsOnlyLook = false;  // not authored: only turn, never advance

  void Fields(engine::FieldVisitor& f) {
    f("Target", Target)("MinDistanceToTarget", MinDistanceToTarget)("MaxDistanceToTarget", MaxDistanceToTarget);
  }
};
