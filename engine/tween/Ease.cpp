/*
 * Turns linear progress into eased progress with one closed formula per case. Progress outside the
 * range is clamped first, so the formulas handle what lies strictly between 0 and 1. Curves split
 * at the midpoint use two formulas that both give 0.5 there, which keeps the motion free of a
 * jump.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;  // about 10% overshoot
constexpr float kBackInOut = kBack * 1.525f;
}  // namespace

float ApplyEase(Ease ease, float t) {
  // The end points are exact whatever the curve's rounding.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
      const float u = 1.0f - t;
      return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
    }
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine:
      return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine:
      return 0.5f * (1.0f - std::cos(t * kPi));
    case Ease::InBack:
      // Dips below 0 before rising: at t = 0.42 the result is about -0.1, so a value first moves
      // back past its start.
      return t * t * ((kBack + 1.0f) * t - kBack);
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + u * u * ((kBack + 1.0f) * u + kBack);
    }
    case Ease::InOutBack: {
      if (t < 0.5f) {
        const float s = 2.0f * t;
        return 0.5f * s * s * ((kBackInOut + 1.0f) * s - kBackInOut);
      }
      // Here s runs from -1 to 0, so this half starts at 0.5 * (-1 + 2) = 0.5, where the first
      // half ended.
      const float s = 2.0f * t - 2.0f;
      return 0.5f * (s * s * ((kBackInOut + 1.0f) * s + kBackInOut) + 2.0f);
    }
  }
  return t;
}

}  // namespace engine
