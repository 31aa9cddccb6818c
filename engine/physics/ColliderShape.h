#pragma once
#include "engine/math/Math.h"

namespace engine {

/// A collider's geometry in its object's space, before the transform's scale.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  Vec3 center{0, 0, 0};
  Vec3 size{1, 1, 1};   // box
  float radius = 0.5f;  // sphere, capsule
  float height = 2.0f;  // capsule, caps included
  int direction = 1;    // capsule axis: 0 x, 1 y, 2 z
};

}  // namespace engine
