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
  applied_ = (rig.Right() * std::sin(time_ * kAcross) + rig.Up() * std::sin(time_ * kUpDown + 1.0f)) * strength * fade;
  rig.SetPosition(rig.Position() + applied_);
  StartRoutine(TakeOffAfterDrawing());
}

engine::Routine CameraShake::TakeOffAfterDrawing() {
  co_await engine::WaitForEndOfFrame();
  engine::Transform& rig = GetTransform();
  rig.SetPosition(rig.Position() - applied_);
  applied_ = {0, 0, 0};
}
