/*
 * Turns keyboard and stick axes into a press on the touch area, judged afresh each frame. Update
 * sends one pointer-down when the axes become active, steers while `pressed_` holds, and ends with
 * one pointer-up through Release.
 */
#include "ui/AxisDrag.h"

#include "crowd/MobileInputHandler.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/World.h"
#include "engine/platform/Input.h"

THRONG_COMPONENT(AxisDrag, AxisDrag);

void AxisDrag::Update() {
  if (!axes_) axes_ = engine::FindObjectOfType<PcInputHandler>();
  PcInputHandler* axes = axes_.Get();
  MobileInputHandler* drag = axes ? axes->GetComponent<MobileInputHandler>() : nullptr;
  if (engine::Input::System().PointerHeld()) {
    pressed_ = false;  // the finger's press owns the drag now, and its release ends it
    return;
  }
  const bool wanted = drag && axes->IsActiveAndEnabled() && axes->IsControlInputActive();
  if (wanted && !pressed_) {
    if (auto* listener = GetComponent<ButtonPointerListener>()) listener->OnPointerDown(engine::PointerEventData{});
    pressed_ = true;
  } else if (!wanted && pressed_) {
    Release();
  }
  // `pressed_` is true here only if `wanted` is, so `drag` and `axes` are not null.
  if (pressed_) drag->SteerAlong({axes->HorizontalAxis(), axes->VerticalAxis()});
}

void AxisDrag::OnDisable() {
  // Without this, disabling mid-drag would leave the area pressed with no release sent.
  if (pressed_) Release();
}

void AxisDrag::Release() {
  pressed_ = false;
  if (auto* listener = GetComponent<ButtonPointerListener>()) listener->OnPointerUp(engine::PointerEventData{});
}
