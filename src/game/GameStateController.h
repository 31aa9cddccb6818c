#pragma once
#include "core/MonoCreateSingleton.h"
#include "engine/core/Event.h"
#include "game/EGameState.h"

namespace Tallow::Game {

/// The coarse state of play, changed only along the transition table unless forced.
/// It also runs the level's clock: the level's time (and with it physics, routines,
/// animation and tweens of the level) runs only in play and under the result
/// screens; behind the main menu and the pause screen it stands still, also
/// while the pause screen is still fading out after Continue.
class GameStateController : public Tallow::Tools::MonoCreateSingleton<GameStateController> {
 public:
  /// Told of every accepted change, before the state is written.
  engine::Event<EGameState> onStateChange;

  EGameState State() const { return _state; }
  /// True if the change happened. A win or loss refused while paused is
  /// delivered right after the change back to GAME_ACTIVE.
  bool SetState(EGameState state, bool force);
  /// Set while a screen covers the level: play waits until it is gone.
  void SetLevelCovered(bool covered);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static bool ValidateChangeState(EGameState currentState, EGameState newState);
  void RunLevelClock();
  static bool IsResult(EGameState state);
  EGameState _state = EGameState::NONE;
  EGameState _pendingResult = EGameState::NONE;  // refused while paused, delivered on Continue
  bool levelCovered_ = false;
};

}  // namespace Tallow::Game
