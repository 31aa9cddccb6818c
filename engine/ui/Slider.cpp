/*
 * Keeps a value within a range and mirrors it in the fill rectangle, fill image and handle. Value
 * changes go through Set, which constrains, stores, redraws and then notifies. Pointer positions
 * become a fraction of the slider's screen rectangle and take the same route.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"

namespace engine {

THRONG_COMPONENT(Slider, Slider);

float Slider::Constrain(float value) const {
  // NaN would pass through clamp and compare unequal to itself, making every Set look like a
  // change.
  if (std::isnan(value)) value = minValue_;
  // std::clamp is undefined when the minimum exceeds the maximum, so that case falls back to the
  // minimum.
  value = maxValue_ >= minValue_ ? std::clamp(value, minValue_, maxValue_) : minValue_;
  return wholeNumbers_ ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
  const float constrained = Constrain(value);
  const bool changed = constrained != value_;
  value_ = constrained;
  UpdateVisuals();
  // Raised last, so listeners see the stored value and updated visuals.
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::SetMinValue(float value) {
  minValue_ = value;
  // Reapplies the value to the new bound: raising the minimum to 0.5 moves a value of 0.2 to 0.5
  // and raises the event.
  Set(value_, true);
}

void Slider::SetMaxValue(float value) {
  maxValue_ = value;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, true);
}

float Slider::NormalizedValue() const {
  // An empty or inverted range reads as 0 and avoids a division by zero.
  if (maxValue_ <= minValue_) return 0;
  return Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float fraction) { SetValue(minValue_ + (maxValue_ - minValue_) * Clamp01(fraction)); }

void Slider::SetDirection(Direction direction) {
  direction_ = direction;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
  fillRect_ = rect;
  UpdateVisuals();
}

void Slider::SetFillImage(Image* image) {
  fillImage_ = image;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  handleRect_ = rect;
  UpdateVisuals();
}

void Slider::OnPointerDown(const PointerEventData& data) {
  // The base runs first to set the pressed state and tint.
  Selectable::OnPointerDown(data);
  if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
  if (IsInteractable()) SetFromPointer(data.position);
}

// Fields can fill value_ without constraining it, so it is corrected here, silently.
void Slider::OnEnable() { Set(value_, false); }

void Slider::LateUpdate() {
  Selectable::LateUpdate();
  UpdateVisuals();
}

void Slider::SetFromPointer(const Vec2& screen) {
  const RectTransform* rect = GetComponent<RectTransform>();
  if (!rect) return;
  const UiRect area = rect->ScreenRect();
  const bool horizontal = direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
  const float length = horizontal ? area.width : area.height;
  if (length <= 0) return;
  float fraction = horizontal ? (screen.x - area.x) / length : (screen.y - area.y) / length;
  // A pointer 50 pixels into a 200 pixel width gives 0.25, or 0.75 from right to left. Top to
  // bottom is reversed because screen y points up. Positions past the ends are clamped by
  // SetNormalizedValue.
  if (direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom) fraction = 1 - fraction;
  SetNormalizedValue(fraction);
}

void Slider::UpdateVisuals() {
  const float t = NormalizedValue();
  const bool horizontal = direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
  const bool reversed = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
  if (RectTransform* fill = fillRect_.Get()) {
    Vec2 low{0, 0}, high{1, 1};
    // These refer to the low and high anchors on the sliding axis; the other axis stays 0..1. At t
    // = 0.25 the fill spans 0..0.25, or 0.75..1 when reversed.
    float& start = horizontal ? low.x : low.y;
    float& end = horizontal ? high.x : high.y;
    if (reversed) {
      start = 1 - t;
    } else {
      end = t;
    }
    fill->SetAnchors(low, high);
  }
  if (Image* image = fillImage_.Get()) image->SetFillAmount(t);
  if (RectTransform* handle = handleRect_.Get()) {
    const float at = reversed ? 1 - t : t;
    // Both anchors coincide on the sliding axis, so the handle's length there comes from its
    // sizeDelta alone, while across it stretches with its parent.
    handle->SetAnchors(horizontal ? Vec2{at, 0} : Vec2{0, at}, horizontal ? Vec2{at, 1} : Vec2{1, at});
  }
}

}  // namespace engine
