#pragma once
#include "crowd/BaseInputBehaviour.h"

/// Keyboard handler for desktop play: raw axes, Space jumps, E fires, Q throws.
class PcInputHandler : public BaseInputBehaviour {
 public:
  float HorizontalAxis() override;
  float VerticalAxis() override;
  bool IsControlInputActive() override { return IsControlXInputActive() || IsControlYInputActive(); }

 protected:
  void Update() override;
};
