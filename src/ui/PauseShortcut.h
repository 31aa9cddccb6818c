#pragma once
#include "engine/object/Behaviour.h"

/// Escape and the gamepad's start button pause and continue whatever the
/// screens are doing: a second press while the pause screen fades in
/// continues, one while it fades out pauses again. The buttons' own
/// shortcuts would wait for their screen to be reachable.
class PauseShortcut : public engine::Behaviour {
 protected:
  void Update() override;
};
