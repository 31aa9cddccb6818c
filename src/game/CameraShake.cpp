#include "game/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/World.h"

THRONG_COMPONENT(CameraShake, CameraShake);

namespace {
// Two unrelated frequencies (per second) so the shake never repeats a line;
// no random numbers: the game's generator stays as the level left it.
constexpr float kAcross = 47.0f;
constexpr float kUpDown = 61.0f;
}  // namespace

void CameraShake::Start(float seconds) {
  CameraShake* shake = engine::FindObjectOfType<CameraShake>();
  if (!shake) return;
  const float length = std::clamp(seconds, 0.0f, kLongest);
  if (length <= shake->remaining_) return;
  shake->remaining_ = shake->length_ = length;
  shake->time_ = 0;
}

void CameraShake::LateUpdate() {
  if (remaining_ <= 0) return;
  const float dt = engine::Time::DeltaTime();
  time_ += dt;
  remaining_ = std::max(0.0f, remaining_ - dt);
  const float fade = length_ > 0 ? remaining_ / length_ : 0;
  engine::Transform& rig = GetTransform();
  const engine::Vec3 offset =
      (rig.Right() * std::sin(time_ * kAcross) + rig.Up() * std::sin(time_ * kUpDown + 1.0f)) * strength * fade;
  unshaken_ = rig.Position();
  rig.SetPosition(unshaken_ + offset);
  shaken_ = rig.Position();
  StartRoutine(TakeOffAfterDrawing());
}

engine::Routine CameraShake::TakeOffAfterDrawing() {
  co_await engine::WaitForEndOfFrame();
  // The position from before, bit for bit: adding and taking off the offset
  // would round, and the follow step and the drag's heading read it next frame.
  engine::Transform& rig = GetTransform();
  if (rig.Position() == shaken_) {
    rig.SetPosition(unshaken_);
  } else {
    rig.SetPosition(rig.Position() - (shaken_ - unshaken_));
  }
}
