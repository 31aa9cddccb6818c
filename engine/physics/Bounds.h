/*
 * Keeps a box as centre and half size, so both tests compare one absolute distance per axis with a
 * reach. Touching counts as a hit.
 */
#pragma once
#include "engine/math/Math.h"

namespace engine {

/// An axis-aligned box in world space.
struct Bounds {
  Vec3 center{0, 0, 0};
  Vec3 extents{0, 0, 0};  // half the size

  // Corners at 1 and 5 on an axis give centre 3 and extent 2.
  static Bounds FromMinMax(const Vec3& min, const Vec3& max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
  Vec3 Min() const { return center - extents; }
  Vec3 Max() const { return center + extents; }
  Vec3 Size() const { return extents * 2.0f; }
  bool Contains(const Vec3& point) const {
    const Vec3 d = glm::abs(point - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
  }
  bool Intersects(const Bounds& other) const {
    const Vec3 d = glm::abs(other.center - center);
    const Vec3 reach = extents + other.extents;
    return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
  }
};

}  // namespace engine
