#pragma once
#include "core/MonoCreateSingleton.h"
#include "engine/core/Event.h"
#include "game/EGameState.h"

namespace Tallow::Game {

/// The coarse state of play, changed only along the transition table unless forced.
class GameStateController : public Tallow::Tools::MonoCreateSingleton<GameStateController> {
 public:
  /// Told of every accepted change, before the state is written.
  engine::Event<EGameState> onStateChange;

  EGameState State() const { return _state; }
  /// True if the change happened.
  bool SetState(EGameState state, bool force);

 protected:
  void Start() override;

 private:
  static bool ValidateChangeState(EGameState currentState, EGameState newState);
  EGameState _state = EGameState::NONE;
};

}  // namespace Tallow::Game
