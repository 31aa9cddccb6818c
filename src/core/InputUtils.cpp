/*
 * Turns a signed axis value into a direction, testing for near zero first so tiny values give
 * None.
 */
#include "core/InputUtils.h"

#include "engine/math/Math.h"

Direction InputUtils::GetDirection(Axis axis, float currentDirection) {
  if (engine::Approximately(currentDirection, 0.0f)) return Direction::None;
  if (currentDirection > 0) return axis == Axis::X ? Direction::Right : Direction::Up;
  return axis == Axis::X ? Direction::Left : Direction::Down;
}
