/*
 * Puts an activity check before each kill, so an inactive or empty handle yields false and stays
 * untouched.
 */
#include "core/TweenExtensions.h"

namespace Tallow::Extensions {

bool TweenExtensions::IsSafeActive(const engine::Tween& tween) { return tween.IsActive(); }

bool TweenExtensions::SafeKill(const engine::Tween& tween, bool complete) {
  if (!tween.IsActive()) return false;
  tween.Kill(complete);
  return true;
}

}  // namespace Tallow::Extensions
