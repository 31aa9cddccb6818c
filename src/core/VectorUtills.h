#pragma once
#include "core/Direction.h"
#include "engine/math/Math.h"
#include "engine/object/Transform.h"

/// Component-wise vector edits and tolerant comparison.
class VectorUtills {
 public:
  static engine::Vec3 ToVector3(const engine::Vec2& v2) { return {v2.x, v2.y, 0}; }
  static engine::Vec3 SetX(engine::Vec3 source, float value) { return source.x = value, source; }
  static engine::Vec3 SetY(engine::Vec3 source, float value) { return source.y = value, source; }
  static engine::Vec3 SetZ(engine::Vec3 source, float value) { return source.z = value, source; }

  /// Replace one component of the local position.
  static void SetXPosition(engine::Transform& transform, float value);
  static void SetYPosition(engine::Transform& transform, float value);
  static void SetZPosition(engine::Transform& transform, float value);
  /// Replace one component of the local Euler angles (degrees).
  static void SetXRotation(engine::Transform& transform, float value);
  static void SetYRotation(engine::Transform& transform, float value);
  static void SetZRotation(engine::Transform& transform, float value);

  static bool IsEquals(const engine::Vec3& vector1, const engine::Vec3& vector2, float accuracy);
  /// For each selected component, |a - b| must be strictly below accuracy; NaN is unequal.
  static bool IsEquals(const engine::Vec3& vector1, const engine::Vec3& vector2, VectorAxis axis, float accuracy);
};
