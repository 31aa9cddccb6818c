/*
 * Taking puts the obstacle at the take point, welds it on with a new joint and activates it;
 * throwing makes the joint breakable and deactivates the obstacle. _isTaking guards both, so a
 * second take, or a throw with nothing held, returns false.
 */
#include "physics_characters/AutoTakeComponent.h"

#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Log.h"
#include "physics_characters/LogText.h"

THRONG_COMPONENT(AutoTakeComponent, AutoTakeComponent);

bool AutoTakeComponent::TryTake(TakableObstacle* obstacle) {
  if (_isTaking || !obstacle || !obstacle->CanTake()) {
    engine::Log::Debug(LogText::Of(obstacle));
    return false;
  }
  _isTaking = true;
  _takableObstacle = obstacle;
  // Done before the joint connects the bodies, so the weld is made at the take point.
  if (_takePoint) obstacle->ApplyNewTakePoint(*_takePoint);
  auto* joint = GetGameObject().AddComponent<engine::FixedJoint>();
  joint->SetBreakForce(engine::Joint::kUnbreakable);
  joint->SetConnectedBody(obstacle->Rigidbody());
  _fixedJoint = joint;
  obstacle->Activate();
  return true;
}

bool AutoTakeComponent::TryThrowObstacle(TakableObstacle*& obstacle) {
  obstacle = nullptr;
  if (!_isTaking) return false;
  _isTaking = false;
  if (_fixedJoint) _fixedJoint->SetBreakForce(0);
  if (_takableObstacle) _takableObstacle->Deactivate();
  // Can be null despite the true result, if the obstacle was destroyed while held.
  obstacle = _takableObstacle.Get();
  return true;
}
