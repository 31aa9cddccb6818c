#pragma once
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// One point where two solid colliders touch, seen from the receiving side.
struct ContactPoint {
  Vec3 point{0, 0, 0};
  /// Points from the other collider towards this one.
  Vec3 normal{0, 0, 0};
  /// Negative while the two overlap.
  float separation = 0;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

/// A contact between two solid colliders, seen from the receiving side: every
/// field describes the other side. The pointers are valid during the callback.
struct Collision {
  Collider* collider = nullptr;
  /// The other collider's body, or null when it is static.
  Rigidbody* rigidbody = nullptr;
  /// The other body's object, or the other collider's when it has no body.
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  /// Empty on exit.
  std::vector<ContactPoint> contacts;
  /// This side's velocity minus the other's, just before the step that made the contact.
  Vec3 relativeVelocity{0, 0, 0};
  /// Total impulse the step applied to resolve the contact, pushing this side; zero on exit.
  Vec3 impulse{0, 0, 0};
};

}  // namespace engine
