#pragma once
#include "crowd/Character.h"

/// Test character: moving writes 1 to the debug log.
class PlayerTest : public Character {
 public:
  void Play() { Move(); }
  void Move() override;

 protected:
  void Awake() override { Move(); }
};
