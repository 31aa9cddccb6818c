#pragma once
#include "engine/math/Math.h"

namespace engine {

/// What a pointer handler is told: where the pointer is now and where it went down,
/// in screen pixels (origin bottom left, y up).
struct PointerEventData {
  Vec2 position{0, 0};
  Vec2 pressPosition{0, 0};
  /// Movement since the last event of this press.
  Vec2 delta{0, 0};
};

}  // namespace engine
