#pragma once
#include "engine/math/Math.h"
#include "engine/object/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

namespace Tallow::UI::Screens::Game {

/// The scale steps of the result screens' button pop-ins.
class ButtonScaling {
 public:
  /// Puts a scale tween of `transform` to `scale` into `sequence` at `delay` seconds.
  static void Insert(engine::Sequence& sequence, engine::Transform& transform, const engine::Vec3& scale, float delay,
                     float duration, engine::Ease ease);
  static void Set(engine::Transform& transform, const engine::Vec3& scale) { transform.SetLocalScale(scale); }
};

}  // namespace Tallow::UI::Screens::Game
