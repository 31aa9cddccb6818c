#pragma once
// Tweens of UI properties, on the current world. Like every tween they read
// their start value when they start moving and stop quietly when their target
// is destroyed.
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

class UiTweens {
 public:
  /// A canvas group's alpha.
  static Tween Fade(CanvasGroup& group, float to, float duration);
  /// A graphic's colour alpha; red, green and blue stay.
  static Tween Fade(Graphic& graphic, float to, float duration);
  static Tween ColorTo(Graphic& graphic, const Color& to, float duration);
  static Tween AnchorPos(RectTransform& rect, const Vec2& to, float duration);
  static Tween FillAmount(Image& image, float to, float duration);
};

}  // namespace engine
