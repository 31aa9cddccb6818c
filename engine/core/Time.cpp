/*
 * Forwards game code's static calls to the clock of World::Current(). Nothing is cached here, so a
 * change of current world shows in the next call.
 */
#include "engine/core/Time.h"

#include "engine/object/World.h"

namespace engine {

namespace {
const TimeState& Clock() { return World::Current().Clock(); }
}  // namespace

// Lets one hook body serve both kinds of step, since inFixedStep picks the matching length.
float Time::DeltaTime() { return Clock().inFixedStep ? Clock().fixedDeltaTime : Clock().deltaTime; }
float Time::UnscaledDeltaTime() { return Clock().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return Clock().fixedDeltaTime; }
double Time::GameTime() { return Clock().time; }
double Time::UnscaledTime() { return Clock().unscaledTime; }
double Time::RealtimeSinceStartup() { return Clock().realtime; }
float Time::TimeScale() { return Clock().timeScale; }
// A negative scale is stored as 0, so game time can stop but not run backwards.
void Time::SetTimeScale(float scale) { World::Current().Clock().timeScale = scale < 0 ? 0 : scale; }
uint64_t Time::FrameCount() { return Clock().frameCount; }

void Application::SetTargetFrameRate(int framesPerSecond) {
  World::Current().Clock().targetFrameRate = framesPerSecond;
}
int Application::TargetFrameRate() { return Clock().targetFrameRate; }

}  // namespace engine
