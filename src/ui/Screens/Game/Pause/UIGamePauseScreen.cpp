/*
 * Runs the pause screen from opening to leaving. Before it shows, the switches are loaded from the
 * settings and the level is marked as covered; that mark is lifted only after the screen has
 * hidden. Continue resumes the crew and sets the game state, and PauseShortcut uses it as well as
 * the button. A switch click flips the toggler first and then stores the state it reports.
 */
#include "ui/Screens/Game/Pause/UIGamePauseScreen.h"

#include "crowd/Crew.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/World.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/UiSystem.h"
#include "game/GameSettings.h"
#include "game/GameSounds.h"
#include "game/GameStateController.h"
#include "game/Runtime.h"

THRONG_COMPONENT(Tallow::UI::Screens::Game::Pause::UIGamePauseScreen, UIGamePauseScreen);

namespace Tallow::UI::Screens::Game::Pause {

using Tallow::Game::EGameState;
using Tallow::Game::GameStateController;

void UIGamePauseScreen::Start() {
  if (_continueButton) _continueButton->onClick.Add(this, &UIGamePauseScreen::OnContinueButtonClick);
  if (_mainMenuButton) _mainMenuButton->onClick.Add(this, &UIGamePauseScreen::OnMainMenuButtonClick);
}

void UIGamePauseScreen::OnBeforeShow() {
  SetSettings(false);
  GameStateController::Instance()->SetLevelCovered(true);
  UIBasePopupScreen::OnBeforeShow();
}

void UIGamePauseScreen::OnAfterHide() {
  UIBasePopupScreen::OnAfterHide();
  // Uncovered before the held pointer is retaken, so the finger's press meets a level that is no
  // longer covered.
  GameStateController::Instance()->SetLevelCovered(false);
  engine::World::Current().GetSystem<engine::UiSystem>().RetakeHeldPointer();
}

void UIGamePauseScreen::OnContinueButtonClick() { Continue(); }

// Static, so it can run without a reference to the screen; it reaches the crew and the game state
// through their instances.
void UIGamePauseScreen::Continue() {
  engine::Haptics::Play(engine::ImpactKind::Light);
  GameSounds::PlayFlat(GameSound::ButtonTap);
  Crew::Instance()->ResetCrewPause();
  GameStateController::Instance()->SetState(EGameState::GAME_ACTIVE, false);
}

void UIGamePauseScreen::OnMainMenuButtonClick() {
  engine::Haptics::Play(engine::ImpactKind::Light);
  GameSounds::PlayFlat(GameSound::ButtonTap);
  // Disabled before the restart is requested, so a second tap does not ask for another.
  if (_mainMenuButton) _mainMenuButton->SetEnabled(false);
  Runtime::Instance()->OnPauseRestartScene();
}

void UIGamePauseScreen::SetSettings(bool) {
  // The switches show what is stored; forced, so a fresh toggler's display is set even when "off" matches its start.
  if (_vibroToggler) {
    _vibroToggler->SetState(GameSettings::Vibration(), false, true);
    // OnClick replaces the earlier subscriber. This runs at every opening, and added handlers
    // would pile up and flip the switch several times per click.
    _vibroToggler->OnClick([this] { OnVibroToggleClick(); });
  }
  if (_soundsToggler) {
    _soundsToggler->SetState(GameSettings::Sound(), false, true);
    _soundsToggler->OnClick([this] { OnSoundsToggleClick(); });
  }
}

void UIGamePauseScreen::OnVibroToggleClick() {
  if (!_vibroToggler) return;
  OnSettingsToggleClick(*_vibroToggler);
  GameSettings::SetVibration(_vibroToggler->State());
}

void UIGamePauseScreen::OnSoundsToggleClick() {
  if (!_soundsToggler) return;
  OnSettingsToggleClick(*_soundsToggler);
  GameSettings::SetSound(_soundsToggler->State());
}

void UIGamePauseScreen::OnSettingsToggleClick(Tallow::UI::Components::UIToggler& toggler) {
  // Not forced, since the state really changes here; animated, unlike the setup on opening.
  toggler.SetState(!toggler.State(), true, false);
}

}  // namespace Tallow::UI::Screens::Game::Pause
