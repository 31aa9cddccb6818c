#pragma once
#include "crowd/IInputHandler.h"
#include "engine/object/Behaviour.h"

/// Common base of the input handlers: the three action callbacks and the
/// direction and activity queries derived from the two axes.
class BaseInputBehaviour : public engine::Behaviour, public IInputHandler {
 public:
  engine::Event<> OnFireEvent;
  engine::Event<> OnJumpEvent;
  engine::Event<> OnThrowObstacleEvent;

  engine::Event<>& FireEvent() override { return OnFireEvent; }
  engine::Event<>& JumpEvent() override { return OnJumpEvent; }
  engine::Event<>& ThrowObstacleEvent() override { return OnThrowObstacleEvent; }

  float InputHeight() override { return 0; }
  DirectionInfo CurrentDirection() override;
  bool IsControlXInputActive() override;
  bool IsControlYInputActive() override;

  void Jump() { OnJumpEvent.Invoke(); }
  void Fire() { OnFireEvent.Invoke(); }
  void ThrowObstacle() { OnThrowObstacleEvent.Invoke(); }
};
