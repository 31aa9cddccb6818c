#pragma once
#include "core/SingletonMine.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"

/// The game camera rig: trails the crowd anchor with a fixed offset in the
/// first stage, then glides to the arena viewpoint.
class CameraFollow : public SingletonMine<CameraFollow> {
 public:
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::Transform> target;
  float smoothSpeed = 0.25f;
  engine::Vec3 ofset{0, 0, 0};

  /// Follow the crowd anchor of the level.
  void SetTarget();
  /// One follow step.
  void CameraFollowTarget();
  /// Move to the second-stage viewpoint.
  void CameraNewStage();

  void Fields(engine::FieldVisitor& f) override {
    f("camera", camera)("target", target)("smoothSpeed", smoothSpeed)("ofset", ofset);
  }

 protected:
  void Setup() override {}
  void Update() override { CameraFollowTarget(); }
};
