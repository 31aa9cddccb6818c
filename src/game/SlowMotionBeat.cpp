#include "game/SlowMotionBeat.h"

#include "engine/core/Time.h"
#include "engine/object/ComponentRegistry.h"
#include "game/LevelTeamEvents.h"

THRONG_COMPONENT(SlowMotionBeat, SlowMotionBeat);

void SlowMotionBeat::OnEnable() {
  WhileEnabled(LevelTeamEvents::OnLastEnemyDown().Subscribe(this, &SlowMotionBeat::Begin));
}

void SlowMotionBeat::Begin() {
  // Only a level running at its normal pace slows down: never out of a pause.
  if (engine::Time::TimeScale() != 1.0f) return;
  StartRoutine(Beat());
}

engine::Routine SlowMotionBeat::Beat() {
  engine::Time::SetTimeScale(kScale);
  for (float elapsed = 0; elapsed < kSeconds; elapsed += engine::Time::UnscaledDeltaTime()) {
    co_await engine::NextFrame();
  }
  if (engine::Time::TimeScale() == kScale) engine::Time::SetTimeScale(1);
}
