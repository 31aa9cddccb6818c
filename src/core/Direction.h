#pragma once

enum class Direction { None = 0, Right = 1, Left = 2, Up = 3, Down = 4 };

enum class Axis { X = 0, Y = 1 };

/// Bit flags selecting vector components; 7 selects all three.
enum class VectorAxis { X = 1, Y = 2, Z = 4 };

inline VectorAxis operator|(VectorAxis a, VectorAxis b) {
  return static_cast<VectorAxis>(static_cast<int>(a) | static_cast<int>(b));
}
