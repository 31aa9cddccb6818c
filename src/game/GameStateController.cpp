#include "game/GameStateController.h"

#include "engine/object/ComponentRegistry.h"

THRONG_COMPONENT(Tallow::Game::GameStateController, GameStateController);

namespace Tallow::Game {

const char* ToString(EGameState state) {
  switch (state) {
    case EGameState::NONE: return "NONE";
    case EGameState::MAIN_MENU: return "MAIN_MENU";
    case EGameState::GAME_ACTIVE: return "GAME_ACTIVE";
    case EGameState::GAME_PAUSE: return "GAME_PAUSE";
    case EGameState::GAME_RESULT_WIN: return "GAME_RESULT_WIN";
    case EGameState::GAME_RESULT_FAILED: return "GAME_RESULT_FAILED";
  }
  return "?";
}

void GameStateController::Start() { SetState(EGameState::MAIN_MENU, true); }

bool GameStateController::SetState(EGameState state, bool force) {
  if (!force && !ValidateChangeState(_state, state)) return false;
  onStateChange.Invoke(state);  // handlers still see the old State()
  _state = state;
  return true;
}

bool GameStateController::ValidateChangeState(EGameState currentState, EGameState newState) {
  if (currentState == newState) return false;
  switch (currentState) {
    case EGameState::NONE: return newState == EGameState::MAIN_MENU;
    case EGameState::MAIN_MENU: return newState == EGameState::GAME_ACTIVE;
    case EGameState::GAME_ACTIVE:
      return newState == EGameState::GAME_PAUSE || newState == EGameState::GAME_RESULT_WIN ||
             newState == EGameState::GAME_RESULT_FAILED;
    case EGameState::GAME_PAUSE: return newState == EGameState::MAIN_MENU || newState == EGameState::GAME_ACTIVE;
    case EGameState::GAME_RESULT_WIN: return newState == EGameState::MAIN_MENU;
    case EGameState::GAME_RESULT_FAILED:
      return newState == EGameState::MAIN_MENU || newState == EGameState::GAME_ACTIVE;
  }
  return true;  // a value outside the enumeration allows every change
}

}  // namespace Tallow::Game
