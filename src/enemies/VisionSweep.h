#pragma once
#include <vector>

#include "engine/math/Math.h"

/// The rim directions of a vision fan, in the viewer's space: from its right
/// (half a field of view off its forward axis) round to its left, one per
/// angular step. Each is a unit vector in the ground plane.
class VisionSweep {
 public:
  /// `fovAngle` in degrees; `precision` is the number of steps across it.
  static std::vector<engine::Vec3> RimDirections(float fovAngle, int precision);
};
