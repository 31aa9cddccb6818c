#pragma once
#include "core/Direction.h"

/// The drag's current direction: vertical from the vertical axis, horizontal from the horizontal one.
struct DirectionInfo {
  Direction VerticalDirection = Direction::None;
  Direction HorizontalDirection = Direction::None;

  bool IsEmpty() const { return VerticalDirection == Direction::None && HorizontalDirection == Direction::None; }
  void SetEmpty() { VerticalDirection = HorizontalDirection = Direction::None; }
  void InvertHorizontalDirection() {
    HorizontalDirection = HorizontalDirection == Direction::Left ? Direction::Right : Direction::Left;
  }
  void InvertVerticalDirection() {
    VerticalDirection = VerticalDirection == Direction::Down ? Direction::Up : Direction::Down;
  }
};
