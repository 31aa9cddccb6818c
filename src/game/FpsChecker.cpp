#include "game/FpsChecker.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/object/ComponentRegistry.h"

THRONG_COMPONENT(FpsChecker, FpsChecker);

namespace {
constexpr int kTargetFrameRate = 60;
}  // namespace

void FpsChecker::Awake() { engine::Application::SetTargetFrameRate(kTargetFrameRate); }

void FpsChecker::Update() {
  const float frame = engine::Time::DeltaTime();
  // A frame without time (paused, or the very first) has no rate to show.
  if (!fpsTMP || frame <= 0) return;
  fpsTMP->SetText(std::to_string(static_cast<long>(std::lround(1.0f / frame))));
}
