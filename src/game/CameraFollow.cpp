/*
 * Moves the camera rig every frame in one of two modes. While a target is set, the rig closes part
 * of the gap to the followed point plus a zoomed offset. CameraNewStage drops the target and
 * starts a glide, and FrameArena takes over once that glide completes. Both modes search for the
 * smallest stretch or pull-back that fits the box of framed points, then ease towards it through
 * Approach.
 */
#include "game/CameraFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/CameraPosition.h"
#include "game/ICameraTarget.h"
#include "game/ICrowdFraming.h"

THRONG_COMPONENT(CameraFollow, CameraFollow);

namespace {
constexpr float kArenaGlide = 1.4f;
constexpr float kArenaFieldOfView = 17.5f;
constexpr float kArenaNearClip = 8.85f;
// The farthest the framing stretches: a crowd of a thousand fits well inside.
constexpr float kWidestZoom = 12.0f;
constexpr float kFarthestPullBack = 150.0f;
}  // namespace

void CameraFollow::SetTarget() {
  ICameraTarget* anchor = engine::FindObjectOfType<ICameraTarget>();
  target = anchor ? &anchor->FollowedTransform() : nullptr;
}

void CameraFollow::Update() {
  CameraFollowTarget();
  if (!target && arenaReached_) FrameArena();
}

void CameraFollow::CameraFollowTarget() {
  engine::Transform* followed = target.Get();
  if (!followed) return;
  engine::Transform& rig = GetTransform();
  zoom_ = Approach(zoom_, ZoomToFit(followed->Position()));
  const engine::Vec3 desired = followed->Position() + ofset * zoom_;
  const engine::Vec3 current = rig.Position();
  // A share of the gap per frame, at the level's pace: the camera holds still while paused.
  rig.SetPosition(current + (desired - current) * std::clamp(smoothSpeed * engine::Time::TimeScale(), 0.0f, 1.0f));
  rig.LookAt(followed->Position());
}

void CameraFollow::CameraNewStage() {
  // Cleared first, so that Update stops following and does not write the position against the
  // glide. Without a marker arenaReached_ stays as it was and no glide starts.
  target = nullptr;
  if (CameraPosition* marker = engine::FindObjectOfType<CameraPosition>()) {
    arenaEye_ = marker->GetTransform().Position();
    arenaForward_ = marker->GetTransform().Forward();
    engine::Tweens::Move(GetTransform(), arenaEye_, kArenaGlide).SetLink(this).OnComplete([this] {
      arenaReached_ = true;
    });
    engine::Tweens::Rotate(GetTransform(), marker->GetTransform().EulerAngles(), kArenaGlide);
  }
  if (camera) {
    camera->SetFieldOfView(kArenaFieldOfView);
    camera->SetNearClipPlane(kArenaNearClip);
  }
}

// Exponential easing, so the pace does not depend on the frame rate: at widenRate 2, half a second
// closes 1 - exp(-1), about 63% of the gap, however many frames it takes. A zero delta returns
// current unchanged.
float CameraFollow::Approach(float current, float wanted) const {
  return current + (wanted - current) * (1 - std::exp(-widenRate * engine::Time::DeltaTime()));
}

bool CameraFollow::FramedBox(engine::Vec3& min, engine::Vec3& max) {
  framed_.clear();
  if (ICrowdFraming* crowd = engine::FindObjectOfType<ICrowdFraming>()) crowd->FramedPoints(framed_);
  return CharactersBox(framed_, min, max);
}

ViewPose CameraFollow::PoseAt(const engine::Vec3& eye, const engine::Vec3& forward) const {
  const engine::Camera* view = camera.Get();
  return {eye, forward, view ? view->FieldOfView() : 60.0f, view ? view->Aspect() : 1.0f,
          view ? view->NearClipPlane() : 0.3f};
}

float CameraFollow::ZoomToFit(const engine::Vec3& followed) {
  engine::Vec3 min, max;
  // With nobody to frame, or a zero offset that has no direction to normalise, the offset stays
  // unstretched.
  if (!FramedBox(min, max) || !(engine::Magnitude(ofset) > 0)) return 1;
  const engine::Vec3 forward = -engine::Normalized(ofset);
  return SmallestFitting(1, kWidestZoom, [&](float zoom) {
    return BoxInView(PoseAt(followed + ofset * zoom, forward), viewMargin, min, max);
  });
}

void CameraFollow::FrameArena() {
  engine::Vec3 min, max;
  // Stays 0 when there is nothing to frame, which eases the rig back to the viewpoint itself.
  float wanted = 0;
  if (FramedBox(min, max)) {
    wanted = SmallestFitting(0, kFarthestPullBack, [&](float back) {
      return BoxInView(PoseAt(arenaEye_ - arenaForward_ * back, arenaForward_), viewMargin, min, max);
    });
  }
  const float pullBack = Approach(arenaPullBack_, wanted);
  if (pullBack == arenaPullBack_) return;
  arenaPullBack_ = pullBack;
  GetTransform().SetPosition(arenaEye_ - arenaForward_ * arenaPullBack_);
}
