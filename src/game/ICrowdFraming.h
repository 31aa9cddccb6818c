#pragma once
#include <vector>

#include "engine/math/Math.h"

/// What the camera keeps in view: the crowd's members and, in the arena, the
/// enemies they fight. The player team manager implements it.
class ICrowdFraming {
 public:
  virtual ~ICrowdFraming() = default;

  /// Appends the feet of everyone who should be seen.
  virtual void FramedPoints(std::vector<engine::Vec3>& out) = 0;
};
