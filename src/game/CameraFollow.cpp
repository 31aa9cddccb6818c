/*
 * Moves the camera rig in two modes, switched by whether target is set. SetTarget points the
 * per-frame trailing at the level's anchor; CameraNewStage ends the trailing, tweens the rig to a
 * marker and changes the lens.
 */
#include "game/CameraFollow.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/CameraPosition.h"
#include "game/ICameraTarget.h"

THRONG_COMPONENT(CameraFollow, CameraFollow);

namespace {
constexpr float kArenaGlide = 1.4f;
constexpr float kArenaFieldOfView = 17.5f;
constexpr float kArenaNearClip = 8.85f;
}  // namespace

void CameraFollow::SetTarget() {
  ICameraTarget* anchor = engine::FindObjectOfType<ICameraTarget>();
  target = anchor ? &anchor->FollowedTransform() : nullptr;
}

void CameraFollow::CameraFollowTarget() {
  engine::Transform* followed = target.Get();
  if (!followed) return;
  engine::Transform& rig = GetTransform();
  // With smoothSpeed 0.25 and a time scale of 1, a gap of 8 units shrinks to 6, then to 4.5.
  const engine::Vec3 desired = followed->Position() + ofset;
  const engine::Vec3 current = rig.Position();
  // A share of the gap per frame, at the level's pace: the camera holds still while paused.
  rig.SetPosition(current + (desired - current) * std::clamp(smoothSpeed * engine::Time::TimeScale(), 0.0f, 1.0f));
  rig.LookAt(followed->Position());
}

void CameraFollow::CameraNewStage() {
  // Without this, the trailing in Update would keep pulling the rig away from the tweens' path.
  target = nullptr;
  if (CameraPosition* marker = engine::FindObjectOfType<CameraPosition>()) {
    engine::Tweens::Move(GetTransform(), marker->GetTransform().Position(), kArenaGlide);
    engine::Tweens::Rotate(GetTransform(), marker->GetTransform().EulerAngles(), kArenaGlide);
  }
  if (camera) {
    camera->SetFieldOfView(kArenaFieldOfView);
    camera->SetNearClipPlane(kArenaNearClip);
  }
}
