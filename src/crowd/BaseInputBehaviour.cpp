/*
 * Converts the two axis readings into directions through InputUtils. The activity checks use the
 * same conversion, so an axis is active exactly when its direction is not None.
 */
#include "crowd/BaseInputBehaviour.h"

#include "core/InputUtils.h"

DirectionInfo BaseInputBehaviour::CurrentDirection() {
  DirectionInfo info;
  info.VerticalDirection = InputUtils::GetDirection(Axis::Y, VerticalAxis());
  info.HorizontalDirection = InputUtils::GetDirection(Axis::X, HorizontalAxis());
  return info;
}

bool BaseInputBehaviour::IsControlXInputActive() {
  return InputUtils::GetDirection(Axis::X, HorizontalAxis()) != Direction::None;
}

bool BaseInputBehaviour::IsControlYInputActive() {
  return InputUtils::GetDirection(Axis::Y, VerticalAxis()) != Direction::None;
}
