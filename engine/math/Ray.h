#pragma once
#include "engine/math/Math.h"

namespace engine {

/// A half-line: an origin and a unit direction.
struct Ray {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};

  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
