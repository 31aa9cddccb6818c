#pragma once
#include "crowd/MobileInputHandler.h"
#include "engine/math/Math.h"

/// An input source whose axes are set by code (a move controller) instead of
/// a finger. With automatic control off, the inherited drag handling neither
/// listens for drags nor reads the pointer. The inherited per-frame step still
/// scales its own object by the recruit radius, so on a character it belongs
/// on an object of its own.
class CustomInputHandler : public MobileInputHandler {
 public:
  /// x is the horizontal axis, y the vertical axis.
  engine::Vec2 TargetDirection{0, 0};
  engine::Vec3 MoveDirection{0, 0, 0};

  float HorizontalAxis() override { return TargetDirection.x; }
  float VerticalAxis() override { return TargetDirection.y; }
  bool IsAutoControl() override { return false; }
};
