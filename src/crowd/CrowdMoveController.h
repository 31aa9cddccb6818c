#pragma once
#include "character/MoveTargetInfo.h"
#include "core/SingletonMine.h"
#include "crowd/CrowdGroundCheck.h"
#include "crowd/MobileInputHandler.h"
#include "engine/physics/Rigidbody.h"
#include "game/ICameraTarget.h"

/// Moves the crowd anchor: turns it by the drag's horizontal axis, pushes it
/// forward by the vertical axis while grounded, pins it to a fixed height, and
/// stops it dead when the drag ends.
class CrowdMoveController : public SingletonMine<CrowdMoveController>, public ICameraTarget {
 public:
  engine::Ref<MobileInputHandler> _mobileInputHandler;
  engine::Ref<CrowdGroundCheck> _crowdGroundCheck;
  engine::Ref<engine::Rigidbody> _rigidbody;
  float _speed = 0;
  ::MoveTargetInfo MoveTargetInfo;

  void DisableMoving();
  void MobileInputHandlerOnOnDraggingEnd() { DisableMoving(); }
  engine::Transform& FollowedTransform() override { return GetTransform(); }

  void Fields(engine::FieldVisitor& f) override {
    f("_mobileInputHandler", _mobileInputHandler)("_crowdGroundCheck", _crowdGroundCheck)("_rigidbody", _rigidbody);
    f("_speed", _speed)("MoveTargetInfo", MoveTargetInfo);
  }

 protected:
  void Setup() override {}
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};
