#pragma once
#include <cstdint>

namespace engine {

/// Clock state of the running world. Frame time is min(real elapsed, 1/3 s)
/// times the time scale; unscaled and real time ignore the scale.
struct TimeState {
  double time = 0;          // scaled game time at the start of this frame
  double unscaledTime = 0;  // the same without the scale
  double realtime = 0;      // real seconds since start, never clamped
  double fixedTime = 0;
  double fixedAccumulator = 0;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  uint64_t frameCount = 0;
  int targetFrameRate = -1;
  bool inFixedStep = false;
};

class World;

/// Read access to the current world's clock, for game code. The world points
/// it at its own clock while it runs, so the clock needs no world header.
class Time {
 public:
  /// Frame time; the fixed step inside physics-step hooks.
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  static double GameTime();
  static double UnscaledTime();
  static double RealtimeSinceStartup();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static uint64_t FrameCount();

 private:
  friend class World;
  friend class Application;
  static TimeState& Clock();
  static TimeState* running_;
};

/// Application-level settings read by the windowed driver.
class Application {
 public:
  static void SetTargetFrameRate(int framesPerSecond);
  static int TargetFrameRate();
};

}  // namespace engine
