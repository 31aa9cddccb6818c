#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// A value between a minimum and a maximum, shown by a fill rectangle
/// (stretched from the start edge to the value), a fill image (its fill
/// amount) and a handle (placed at the value), whichever are set. While it can
/// be used, pressing or dragging on it sets the value at the pointer.
class Slider : public Selectable, public IDragHandler {
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  float MinValue() const { return minValue_; }
  void SetMinValue(float value);
  float MaxValue() const { return maxValue_; }
  void SetMaxValue(float value);
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool whole);
  float Value() const { return value_; }
  /// Kept within min..max (rounded with whole numbers); raises onValueChanged when it changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  /// The value as a fraction of the range, 0..1.
  float NormalizedValue() const;
  void SetNormalizedValue(float fraction);
  Direction GetDirection() const { return direction_; }
  void SetDirection(Direction direction);

  RectTransform* FillRect() const { return fillRect_.Get(); }
  void SetFillRect(RectTransform* rect);
  Image* FillImage() const { return fillImage_.Get(); }
  void SetFillImage(Image* image);
  RectTransform* HandleRect() const { return handleRect_.Get(); }
  void SetHandleRect(RectTransform* rect);

  Event<float> onValueChanged;

  void OnPointerDown(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;

  void Fields(FieldVisitor& f) override {
    Selectable::Fields(f);
    f("minValue", minValue_)("maxValue", maxValue_)("wholeNumbers", wholeNumbers_)("value", value_);
    f("direction", direction_)("fillRect", fillRect_)("fillImage", fillImage_)("handleRect", handleRect_);
  }

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  float Constrain(float value) const;
  void Set(float value, bool notify);
  void SetFromPointer(const Vec2& screen);
  void UpdateVisuals();

  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
  Direction direction_ = Direction::LeftToRight;
  Ref<RectTransform> fillRect_;
  Ref<Image> fillImage_;
  Ref<RectTransform> handleRect_;
};

}  // namespace engine
