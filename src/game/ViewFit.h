#pragma once
#include <functional>
#include <vector>

#include "engine/math/Math.h"

/// Where a camera would stand and look, and how wide it sees.
struct ViewPose {
  engine::Vec3 eye;
  engine::Vec3 forward;    // unit length
  float fieldOfView = 60;  // vertical, degrees
  float aspect = 1;        // width over height
  float nearClip = 0.3f;
};

/// The box around characters standing at `feet`, as tall as a character; false when there are none.
bool CharactersBox(const std::vector<engine::Vec3>& feet, engine::Vec3& min, engine::Vec3& max);
/// Every corner of the box lies beyond the near plane and inside the view,
/// with `margin` (a share of the view's half-size) left free at each edge.
bool BoxInView(const ViewPose& pose, float margin, const engine::Vec3& min, const engine::Vec3& max);
/// The smallest t in [lo, hi] for which `fits` holds, when it holds from there
/// on; `hi` when it fails everywhere, `lo` when it holds there already.
float SmallestFitting(float lo, float hi, const std::function<bool(float)>& fits);
