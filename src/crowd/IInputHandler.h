#pragma once
#include "core/DirectionInfo.h"
#include "engine/core/Event.h"

/// What the characters read from an input source.
class IInputHandler {
 public:
  virtual ~IInputHandler() = default;
  /// Subscribe and unsubscribe through these.
  virtual engine::Event<>& FireEvent() = 0;
  virtual engine::Event<>& JumpEvent() = 0;
  virtual engine::Event<>& ThrowObstacleEvent() = 0;
  virtual float InputHeight() = 0;
  virtual DirectionInfo CurrentDirection() = 0;
  virtual float HorizontalAxis() = 0;
  virtual float VerticalAxis() = 0;
  virtual bool IsControlInputActive() = 0;
  virtual bool IsControlXInputActive() = 0;
  virtual bool IsControlYInputActive() = 0;
};
