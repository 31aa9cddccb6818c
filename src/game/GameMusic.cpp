/*
 * Lets the game state choose what is heard. Waking applies the stored switches; after that, each
 * change sent by the controller's onStateChange reaches one handler, which asks for a music loop
 * or plays a result jingle.
 */
#include "game/GameMusic.h"

#include "engine/audio/AudioSystem.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/World.h"
#include "game/GameSettings.h"
#include "game/GameSounds.h"
#include "game/GameStateController.h"

THRONG_COMPONENT(GameMusic, GameMusic);

using Tallow::Game::EGameState;
using Tallow::Game::GameStateController;

void GameMusic::Awake() { GameSettings::Apply(); }

void GameMusic::OnEnable() {
  auto& onStateChange = GameStateController::Instance()->onStateChange;
  // The controller announces MAIN_MENU from its Start, so the menu loop depends on this
  // subscription being in place by then.
  WhileEnabled(onStateChange.Subscribe(this, &GameMusic::GameStateControllerOnStateChange));
}

void GameMusic::GameStateControllerOnStateChange(EGameState state) {
  engine::AudioSystem& audio = engine::World::Current().GetSystem<engine::AudioSystem>();
  switch (state) {
    case EGameState::MAIN_MENU:
      audio.PlayMusic("music_menu");
      break;
    case EGameState::GAME_ACTIVE:
      audio.PlayMusic("music_level");
      break;
    case EGameState::GAME_RESULT_WIN:
      audio.PlayMusic("");
      GameSounds::PlayFlat(GameSound::Win);
      break;
    case EGameState::GAME_RESULT_FAILED:
      audio.PlayMusic("");
      GameSounds::PlayFlat(GameSound::Failure);
      break;
    case EGameState::NONE:
    // The pause leaves the music request as it was; returning to GAME_ACTIVE asks for the level
    // loop again.
    case EGameState::GAME_PAUSE:
      break;
  }
}
