/*
 * Builds an eased scale tween and places it at a given time in the caller's sequence, so several
 * buttons can share one timeline.
 */
#include "ui/Screens/Game/ButtonScaling.h"

#include "engine/tween/Tweens.h"

namespace Tallow::UI::Screens::Game {

void ButtonScaling::Insert(engine::Sequence& sequence, engine::Transform& transform, const engine::Vec3& scale,
                           float delay, float duration, engine::Ease ease) {
  engine::Tween tween = engine::Tweens::Scale(transform, scale, duration);
  tween.SetEase(ease);
  sequence.Insert(delay, tween);
}

}  // namespace Tallow::UI::Screens::Game
