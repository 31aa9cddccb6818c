#pragma once
#include "engine/math/Math.h"
#include "engine/ui/UiRect.h"

namespace engine {

/// Where a UI element sits on the screen: screen = origin + scale * local.
/// Local units are canvas units with the origin at the element's pivot (for a
/// canvas, at its lower-left corner); `rect` is the element's rectangle in them.
struct UiSpace {
  Vec2 origin{0, 0};
  Vec2 scale{1, 1};
  UiRect rect;

  Vec2 ToScreen(const Vec2& local) const { return origin + scale * local; }
  UiRect ScreenRect() const {
    const Vec2 a = ToScreen(rect.Min());
    const Vec2 b = ToScreen(rect.Max());
    const Vec2 low = glm::min(a, b);
    const Vec2 high = glm::max(a, b);
    return {low.x, low.y, high.x - low.x, high.y - low.y};
  }
  friend bool operator==(const UiSpace&, const UiSpace&) = default;
};

}  // namespace engine
