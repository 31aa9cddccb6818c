#pragma once
#include "engine/math/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

/// Base of the controls the pointer works (buttons, sliders). It tints its
/// target graphic (by default the graphic on its own object): normal, pressed
/// while held down, or disabled when it cannot be used. It can be used while
/// it is enabled, interactable, and every canvas group above it is interactable;
/// a disabled component stops reacting but keeps the normal look.
class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  /// Interactable here and in every canvas group above, and enabled.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed_; }
  Graphic* TargetGraphic() const;

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;

  void Fields(FieldVisitor& f) override {
    f("interactable", interactable_)("targetGraphic", targetGraphic_)("normalColor", normalColor_);
    f("pressedColor", pressedColor_)("disabledColor", disabledColor_);
  }

 protected:
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void ApplyTint();

  bool interactable_ = true;
  Ref<Graphic> targetGraphic_;
  Color normalColor_{1, 1, 1, 1};
  Color pressedColor_{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor_{0.78f, 0.78f, 0.78f, 0.5f};
  bool pressed_ = false;
};

}  // namespace engine
