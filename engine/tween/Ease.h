#pragma once

namespace engine {

/// Easing curves of tweens: progress in [0, 1] to eased progress. Every curve
/// starts at 0 and ends at 1; the back curves overshoot in between.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack
};

float ApplyEase(Ease ease, float t);

}  // namespace engine
