#pragma once
#include "core/Direction.h"

class InputUtils {
 public:
  /// None for (approximately) zero; Right/Up for positive; Left/Down for negative.
  static Direction GetDirection(Axis axis, float currentDirection);
};
