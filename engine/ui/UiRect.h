#pragma once
#include "engine/math/Math.h"

namespace engine {

/// An axis-aligned rectangle: its lower-left corner and its size.
struct UiRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  Vec2 Min() const { return {x, y}; }
  Vec2 Max() const { return {x + width, y + height}; }
  Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  /// Edges included; a rectangle without area (an element scaled to nothing) contains no point.
  bool Contains(const Vec2& point) const {
    return width > 0 && height > 0 && point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
  }
  friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace engine
