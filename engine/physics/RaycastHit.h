#pragma once
#include "engine/math/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

/// What a cast hit. The pointers are valid for the frame the cast ran in.
struct RaycastHit {
  Collider* collider = nullptr;
  /// The body the collider belongs to, or null for a static collider.
  Rigidbody* rigidbody = nullptr;
  /// The body's transform when there is a body, else the collider's.
  Transform* transform = nullptr;
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
  /// Along the cast, from its origin (for a sphere cast: how far the centre travelled).
  float distance = 0;
};

}  // namespace engine
