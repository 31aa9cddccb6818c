#pragma once
#include "engine/math/Math.h"

namespace engine {

/// One live particle, in its system's simulation space (the system object's
/// local space, or world space). Size and colour are its start values; the
/// over-lifetime curves are applied when it is drawn.
struct Particle {
  Vec3 position{0, 0, 0};
  Vec3 velocity{0, 0, 0};
  float remainingLifetime = 0;  // seconds; at 0 or below it dies in the next step
  float startLifetime = 1;
  float size = 1;
  Color color;
};

}  // namespace engine
