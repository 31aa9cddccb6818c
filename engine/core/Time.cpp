/*
 * Answers time queries from one shared TimeState, which must be set before these functions are
 * called; Application's frame-rate target lives there too.
 */
#include "engine/core/Time.h"

#include <stdexcept>

namespace engine {

TimeState* Time::running_ = nullptr;

TimeState& Time::Clock() {
  if (!running_) throw std::logic_error("no World is running");
  return *running_;
}

// Inside a fixed step this gives the fixed length, so the same movement code works in both kinds
// of update.
float Time::DeltaTime() { return Clock().inFixedStep ? Clock().fixedDeltaTime : Clock().deltaTime; }
float Time::UnscaledDeltaTime() { return Clock().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return Clock().fixedDeltaTime; }
double Time::GameTime() { return Clock().time; }
double Time::UnscaledTime() { return Clock().unscaledTime; }
double Time::RealtimeSinceStartup() { return Clock().realtime; }
float Time::TimeScale() { return Clock().timeScale; }
// Negative scales become 0, so -0.5 stops game time instead of reversing it.
void Time::SetTimeScale(float scale) { Clock().timeScale = scale < 0 ? 0 : scale; }
uint64_t Time::FrameCount() { return Clock().frameCount; }

void Application::SetTargetFrameRate(int framesPerSecond) { Time::Clock().targetFrameRate = framesPerSecond; }
int Application::TargetFrameRate() { return Time::Clock().targetFrameRate; }

}  // namespace engine
