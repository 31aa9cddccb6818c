#pragma once
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Ref.h"

namespace engine {

class Collider;
class Joint;

/// A callback to deliver after a step, collected before any is delivered.
struct PhysicsEvent {
  enum class Kind { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit, JointBreak };
  struct Point {
    Vec3 position;
    Vec3 normalTowardsFirst;
    float separation;
  };

  explicit PhysicsEvent(Kind kind, Ref<Collider> first = {}, Ref<Collider> second = {})
      : kind(kind), first(first), second(second) {}

  Kind kind;
  Ref<Collider> first;  // the pair's lower serial
  Ref<Collider> second;
  Ref<Joint> joint;
  // Contacts only.
  std::vector<Point> points;
  Vec3 impulseOnFirst{0, 0, 0};
  Vec3 relativeVelocity{0, 0, 0};  // first minus second
};

}  // namespace engine
