#pragma once
#include "engine/object/Fields.h"

namespace engine {

/// A value picked uniformly between min and max for each particle; equal ends give a constant.
struct FloatRange {
  float min = 1;
  float max = 1;

  FloatRange() = default;
  FloatRange(float value) : min(value), max(value) {}
  FloatRange(float low, float high) : min(low), max(high) {}

  float At(float t) const { return min + (max - min) * t; }
  void Fields(FieldVisitor& f) {
    f("min", min);
    f("max", max);
  }
};

}  // namespace engine
