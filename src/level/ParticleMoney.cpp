/*
 * The message SCALING starts a routine that shrinks the rectangle from its size at that moment to
 * zero, in step with elapsed game time.
 */
#include "level/ParticleMoney.h"

#include "engine/core/Time.h"
#include "engine/object/ComponentRegistry.h"

THRONG_COMPONENT(ParticleMoney, ParticleMoney);

void ParticleMoney::SCALING() { StartRoutine(Scaling()); }

bool ParticleMoney::HandleMessage(std::string_view method) {
  if (method != "SCALING") return false;
  SCALING();
  return true;
}

engine::Routine ParticleMoney::Scaling() {
  float t = 0;
  const engine::Vec2 start = particles ? particles->SizeDelta() : engine::Vec2{0, 0};
  while (t <= 1) {
    t += engine::Time::DeltaTime();
    // The last pass takes t beyond 1; the clamp makes that size exactly zero instead of negative.
    if (particles) particles->SetSizeDelta(start * (1 - engine::Clamp01(t)));
    co_await engine::NextFrame();
  }
}
