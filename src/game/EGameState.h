/*
 * The states of play, with ToString for their names; GameStateController decides which changes are
 * allowed.
 */
#pragma once

namespace Tallow::Game {

enum class EGameState {
  NONE = 0,
  MAIN_MENU = 10,
  GAME_ACTIVE = 20,
  GAME_PAUSE = 21,
  GAME_RESULT_WIN = 31,
  GAME_RESULT_FAILED = 32,
};

const char* ToString(EGameState state);

}  // namespace Tallow::Game
