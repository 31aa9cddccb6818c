/*
 * Builds tweens of UI properties by giving Tweens::Value a target reference, a getter, a setter,
 * an end value and a duration. The lambdas capture the reference by value, because they outlive
 * the call that created them.
 */
#include "engine/ui/UiTweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Tween UiTweens::Fade(CanvasGroup& group, float to, float duration) {
  Ref<CanvasGroup> ref(&group);
  return Tweens::Value<float>(
      ref, [ref] { return ref->Alpha(); }, [ref](float alpha) { ref->SetAlpha(alpha); }, to, duration);
}

Tween UiTweens::Fade(Graphic& graphic, float to, float duration) {
  Ref<Graphic> ref(&graphic);
  return Tweens::Value<float>(
      ref, [ref] { return ref->GetColor().a; },
      [ref](float alpha) {
        // The colour is read again at each step, so changes made to red, green or blue while the
        // fade runs are kept.
        Color color = ref->GetColor();
        color.a = alpha;
        ref->SetColor(color);
      },
      to, duration);
}

// This drives all four channels, so a Fade on the same graphic at the same time would compete with
// it for alpha.
Tween UiTweens::ColorTo(Graphic& graphic, const Color& to, float duration) {
  Ref<Graphic> ref(&graphic);
  return Tweens::Value<Color>(
      ref, [ref] { return ref->GetColor(); }, [ref](Color color) { ref->SetColor(color); }, to, duration);
}

Tween UiTweens::AnchorPos(RectTransform& rect, const Vec2& to, float duration) {
  Ref<RectTransform> ref(&rect);
  return Tweens::Value<Vec2>(
      ref, [ref] { return ref->AnchoredPosition(); }, [ref](Vec2 position) { ref->SetAnchoredPosition(position); }, to,
      duration);
}

Tween UiTweens::FillAmount(Image& image, float to, float duration) {
  Ref<Image> ref(&image);
  return Tweens::Value<float>(
      ref, [ref] { return ref->FillAmount(); }, [ref](float amount) { ref->SetFillAmount(amount); }, to, duration);
}

}  // namespace engine
