#pragma once
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/Physics.h"

/// The obstacles within reach of a vision cone's apex, gathered with one
/// overlap query per rebuild. A rim ray that crosses none of their bounds
/// cannot be cut short, so it needs no cast of its own; the rays that may be
/// are cast as usual. Sparing the others keeps a level's cones cheap.
class NearbyObstacles {
 public:
  NearbyObstacles(const engine::Vec3& apex, float reach, engine::LayerMask mask);

  /// Whether the ray from the apex along the unit `direction`, `length` long,
  /// meets the bounds of any obstacle found.
  bool MayBlock(const engine::Vec3& direction, float length) const;

 private:
  engine::Vec3 apex_;
  std::vector<engine::Bounds> bounds_;
};
