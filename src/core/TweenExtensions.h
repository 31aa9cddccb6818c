#pragma once
#include "engine/tween/Tween.h"

namespace Tallow::Extensions {

/// Tween operations that accept a handle to nothing.
class TweenExtensions {
 public:
  /// False for no tween; otherwise whether it is still active.
  static bool IsSafeActive(const engine::Tween& tween);
  /// Kills an active tween (jumping to its end values first when `complete`) and
  /// returns true; returns false and does nothing otherwise.
  static bool SafeKill(const engine::Tween& tween, bool complete);
};

}  // namespace Tallow::Extensions
