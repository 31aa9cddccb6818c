#pragma once
#include <vector>

#include "core/SingletonMine.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "game/ViewFit.h"

/// The game camera rig: trails the crowd anchor with a fixed offset in the
/// first stage, then glides to the arena viewpoint. When the crowd outgrows
/// the view the offset stretches (back and up) until every member is seen, and
/// shrinks back as the crowd does; in the arena the rig backs away from its
/// viewpoint while the fighters would not fit.
class CameraFollow : public SingletonMine<CameraFollow> {
 public:
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::Transform> target;
  float smoothSpeed = 0.25f;
  engine::Vec3 ofset{0, 0, 0};
  /// How fast the framing follows the crowd's size, per second.
  float widenRate = 2.0f;
  /// A share of the view's half-size kept free of characters at each edge.
  float viewMargin = 0.08f;

  /// Follow the crowd anchor of the level.
  void SetTarget();
  /// One follow step.
  void CameraFollowTarget();
  /// Move to the second-stage viewpoint.
  void CameraNewStage();

  void Fields(engine::FieldVisitor& f) override {
    f("camera", camera)("target", target)("smoothSpeed", smoothSpeed)("ofset", ofset);
    f("widenRate", widenRate)("viewMargin", viewMargin);
  }
  /// How far the offset is stretched now (1: as authored).
  float Zoom() const { return zoom_; }
  /// How far the rig stands behind the arena viewpoint now.
  float ArenaPullBack() const { return arenaPullBack_; }

 protected:
  void Setup() override {}
  void Update() override;

 private:
  /// The stretch of the offset that shows every framed character from `followed`.
  float ZoomToFit(const engine::Vec3& followed);
  void FrameArena();
  /// Moves `current` towards `wanted` at `widenRate`, in game time.
  float Approach(float current, float wanted) const;
  bool FramedBox(engine::Vec3& min, engine::Vec3& max);
  ViewPose PoseAt(const engine::Vec3& eye, const engine::Vec3& forward) const;

  float zoom_ = 1;
  float arenaPullBack_ = 0;
  bool arenaReached_ = false;
  engine::Vec3 arenaEye_{0, 0, 0};
  engine::Vec3 arenaForward_{0, 0, 1};
  std::vector<engine::Vec3> framed_;
};
