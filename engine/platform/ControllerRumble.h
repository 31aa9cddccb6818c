#pragma once
#include <cstdint>

namespace engine {

/// Rumble on the first connected game controller. SDL's controller subsystem is
/// started on first use; when it cannot start, or no controller is connected,
/// every call does nothing.
class ControllerRumble {
 public:
  /// Strengths in [0, 1] for the low- and high-frequency motors.
  static void Pulse(float low, float high, uint32_t milliseconds);
  /// Ends a running pulse; does nothing when no pulse was ever sent.
  static void Stop();
};

}  // namespace engine
