#include "game/GameStateController.h"

#include <utility>

#include "engine/core/Time.h"
#include "engine/object/ComponentRegistry.h"

THRONG_COMPONENT(Tallow::Game::GameStateController, GameStateController);

namespace Tallow::Game {

const char* ToString(EGameState state) {
  switch (state) {
    case EGameState::NONE:
      return "NONE";
    case EGameState::MAIN_MENU:
      return "MAIN_MENU";
    case EGameState::GAME_ACTIVE:
      return "GAME_ACTIVE";
    case EGameState::GAME_PAUSE:
      return "GAME_PAUSE";
    case EGameState::GAME_RESULT_WIN:
      return "GAME_RESULT_WIN";
    case EGameState::GAME_RESULT_FAILED:
      return "GAME_RESULT_FAILED";
  }
  return "?";
}

void GameStateController::Awake() {
  MonoCreateSingleton::Awake();
  if (Stored().Get() == this) RunLevelClock();
}

void GameStateController::Start() { SetState(EGameState::MAIN_MENU, true); }

void GameStateController::OnDestroy() {
  // A scene without a controller runs at the normal pace.
  if (Stored().Get() == this) engine::Time::SetTimeScale(1);
  MonoCreateSingleton::OnDestroy();
}

bool GameStateController::SetState(EGameState state, bool force) {
  if (!force && !ValidateChangeState(_state, state)) {
    // A win or loss that falls due in the pause (the frame it began, say) is
    // not told again by the finish or the team: keep it for the return to play.
    if (_state == EGameState::GAME_PAUSE && IsResult(state) && _pendingResult == EGameState::NONE) {
      _pendingResult = state;
    }
    return false;
  }
  onStateChange.Invoke(state);  // handlers still see the old State()
  _state = state;
  RunLevelClock();
  if (_state != EGameState::GAME_PAUSE && _state != EGameState::GAME_ACTIVE) _pendingResult = EGameState::NONE;
  if (_state == EGameState::GAME_ACTIVE && _pendingResult != EGameState::NONE) {
    SetState(std::exchange(_pendingResult, EGameState::NONE), false);
  }
  return true;
}

bool GameStateController::IsResult(EGameState state) {
  return state == EGameState::GAME_RESULT_WIN || state == EGameState::GAME_RESULT_FAILED;
}

// One switch stills the whole level: no physics step, no game-time wait, no
// level tween or animation advances at a time scale of 0, while the screens
// run on unscaled time. Behind the main menu the level waits like a picture,
// idle animations included, so the first frame of play is the one the menu showed.
void GameStateController::RunLevelClock() {
  const bool levelRuns = (_state == EGameState::GAME_ACTIVE || IsResult(_state)) && !levelCovered_;
  engine::Time::SetTimeScale(levelRuns ? 1.0f : 0.0f);
}

void GameStateController::SetLevelCovered(bool covered) {
  levelCovered_ = covered;
  RunLevelClock();
}

bool GameStateController::ValidateChangeState(EGameState currentState, EGameState newState) {
  if (currentState == newState) return false;
  switch (currentState) {
    case EGameState::NONE:
      return newState == EGameState::MAIN_MENU;
    case EGameState::MAIN_MENU:
      return newState == EGameState::GAME_ACTIVE;
    case EGameState::GAME_ACTIVE:
      return newState == EGameState::GAME_PAUSE || newState == EGameState::GAME_RESULT_WIN ||
             newState == EGameState::GAME_RESULT_FAILED;
    case EGameState::GAME_PAUSE:
      return newState == EGameState::MAIN_MENU || newState == EGameState::GAME_ACTIVE;
    case EGameState::GAME_RESULT_WIN:
      return newState == EGameState::MAIN_MENU;
    case EGameState::GAME_RESULT_FAILED:
      return newState == EGameState::MAIN_MENU || newState == EGameState::GAME_ACTIVE;
  }
  return true;  // a value outside the enumeration allows every change
}

}  // namespace Tallow::Game
