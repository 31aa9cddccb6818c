#include "crowd/CrowdMoveController.h"

#include "engine/core/Time.h"
#include "engine/object/ComponentRegistry.h"

THRONG_COMPONENT(CrowdMoveController, CrowdMoveController);

namespace {
constexpr float kAnchorHeight = 0.2f;
}

void CrowdMoveController::OnEnable() {
  if (_mobileInputHandler) {
    WhileEnabled(
        _mobileInputHandler->OnDraggingEnd.Subscribe(this, &CrowdMoveController::MobileInputHandlerOnOnDraggingEnd));
  }
}

void CrowdMoveController::OnDisable() { DisableMoving(); }

void CrowdMoveController::DisableMoving() {
  if (!_rigidbody) return;
  _rigidbody->SetAngularVelocity({0, 0, 0});
  _rigidbody->SetVelocity({0, 0, 0});
}

void CrowdMoveController::Update() {
  if (!_mobileInputHandler || !_rigidbody) return;
  const bool grounded = _crowdGroundCheck && _crowdGroundCheck->GroundCheck();
  engine::Transform& anchor = _rigidbody->GetTransform();
  _rigidbody->SetVelocity(grounded ? _mobileInputHandler->VerticalAxis() * _speed * anchor.Forward()
                                   : engine::Vec3{0, 0, 0});
  // The turn is per frame, in the anchor's own frame, and not scaled by frame
  // time; it goes at the level's pace, so the anchor keeps still while paused.
  const float turn = _mobileInputHandler->HorizontalAxis() * engine::Time::TimeScale();
  anchor.SetRotation(anchor.Rotation() * engine::AngleAxis(turn, engine::kUp));
  const engine::Vec3 position = anchor.Position();
  anchor.SetPosition({position.x, kAnchorHeight, position.z});
}
