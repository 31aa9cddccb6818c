#pragma once
#include "core/SingletonMine.h"

/// Kept for scenes that carry it; pausing is the GAME_PAUSE state, so both calls leave the game as it is.
class PauseState : public SingletonMine<PauseState> {
 public:
  void SetPause() {}
  void ResetPause() {}

 protected:
  void Setup() override {}
};
