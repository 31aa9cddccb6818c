/*
 * Turns a key or gamepad press into pause or continue, depending on the game state.
 */
#include "ui/PauseShortcut.h"

#include "engine/object/ComponentRegistry.h"
#include "engine/platform/Input.h"
#include "game/GameStateController.h"
#include "ui/Screens/Game/Pause/UIGamePauseScreen.h"
#include "ui/Screens/Game/UIGameScreen.h"

THRONG_COMPONENT(PauseShortcut, PauseShortcut);

using Tallow::Game::EGameState;
using Tallow::Game::GameStateController;

void PauseShortcut::Update() {
  engine::InputSystem& input = engine::Input::System();
  // Both inputs are taken before the test, so pressing them together counts as one press.
  const bool key = input.TakeKeyDown(engine::KeyCode::Escape);
  const bool pad = input.TakeGamepadButtonDown(engine::GamepadButton::Start);
  if (!key && !pad) return;
  // Read once: pausing changes the state, and a fresh read below would continue at once.
  const EGameState state = GameStateController::Instance()->State();
  if (state == EGameState::GAME_ACTIVE) Tallow::UI::Screens::Game::UIGameScreen::PressPause();
  if (state == EGameState::GAME_PAUSE) Tallow::UI::Screens::Game::Pause::UIGamePauseScreen::Continue();
}
