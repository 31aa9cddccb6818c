#pragma once
#include "engine/object/Behaviour.h"
#include "game/EGameState.h"

/// Puts the stored sound and vibration switches in force when the scene starts,
/// plays the loop that fits the game state (menu or level) and the jingle of a
/// win or a failure.
class GameMusic : public engine::Behaviour {
 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void GameStateControllerOnStateChange(Tallow::Game::EGameState state);
};
