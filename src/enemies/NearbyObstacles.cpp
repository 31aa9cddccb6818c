#include "enemies/NearbyObstacles.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/physics/Collider.h"

namespace {
// The search and the bounds are widened a little so that rounding never
// spares a ray that a cast would stop.
constexpr float kBoundsMargin = 0.05f;

/// Slab test of a segment against an axis-aligned box.
bool SegmentMeetsBox(const engine::Vec3& origin, const engine::Vec3& direction, float length,
                     const engine::Bounds& box) {
  const engine::Vec3 min = box.Min();
  const engine::Vec3 max = box.Max();
  float enter = 0;
  float exit = length;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(direction[axis]) < 1e-8f) {
      if (origin[axis] < min[axis] || origin[axis] > max[axis]) return false;
      continue;
    }
    float near = (min[axis] - origin[axis]) / direction[axis];
    float far = (max[axis] - origin[axis]) / direction[axis];
    if (near > far) std::swap(near, far);
    enter = std::max(enter, near);
    exit = std::min(exit, far);
    if (enter > exit) return false;
  }
  return true;
}
}  // namespace

NearbyObstacles::NearbyObstacles(const engine::Vec3& apex, float reach, engine::LayerMask mask) : apex_(apex) {
  for (engine::Collider* collider : engine::Physics::OverlapSphere(apex, reach + kBoundsMargin, mask)) {
    engine::Bounds bounds = collider->WorldBounds();
    bounds.extents += engine::Vec3(kBoundsMargin);
    bounds_.push_back(bounds);
  }
}

bool NearbyObstacles::MayBlock(const engine::Vec3& direction, float length) const {
  return std::any_of(bounds_.begin(), bounds_.end(),
                     [&](const engine::Bounds& box) { return SegmentMeetsBox(apex_, direction, length, box); });
}
