#pragma once
#include <cstdint>

#include "engine/math/Math.h"

namespace engine {

/// The shared, seedable random generator (xoshiro128**). Deterministic for a
/// given seed on every platform.
class Random {
 public:
  static void InitState(uint64_t seed);
  /// Uniform integer in [min, max); equal bounds give the bound.
  static int Range(int min, int max);
  /// Uniform float in [min, max], both ends included.
  static float Range(float min, float max);
  /// Uniform float in [0, 1].
  static float Value();
  static Vec2 InsideUnitCircle();
  static Vec3 InsideUnitSphere();
  static Vec3 OnUnitSphere();

 private:
  static uint32_t Next();
};

}  // namespace engine
