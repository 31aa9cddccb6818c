#pragma once
#include "crowd/PcInputHandler.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "ui/ButtonPointerListener.h"

/// Arrow keys, WASD and the gamepad's left stick drag on the touch area like a
/// finger: while the keyboard handler's axes are active the area is pressed
/// (so the drag starts, the tutorial fades and the level start is reported as
/// for a touch), and the drag handler steers along the axes as a finger moving
/// that way on screen would. Letting go releases the press. A real finger or
/// mouse press takes precedence.
class AxisDrag : public engine::Behaviour {
 public:
  bool Pressed() const { return pressed_; }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void Release();

  engine::Ref<PcInputHandler> axes_;
  bool pressed_ = false;
};
