#include "ui/Screens/Game/Pause/UIGamePauseScreen.h"

#include "crowd/Crew.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/platform/Haptics.h"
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

void UIGamePauseScreen::OnDestroy() {
  if (_continueButton) _continueButton->onClick.Remove(this, &UIGamePauseScreen::OnContinueButtonClick);
  if (_mainMenuButton) _mainMenuButton->onClick.Remove(this, &UIGamePauseScreen::OnMainMenuButtonClick);
}

void UIGamePauseScreen::OnBeforeShow() {
  SetSettings(false);
  UIBasePopupScreen::OnBeforeShow();
}

void UIGamePauseScreen::OnContinueButtonClick() {
  engine::Haptics::Play(engine::ImpactKind::Light);
  Crew::Instance()->ResetCrewPause();
  GameStateController::Instance()->SetState(EGameState::GAME_ACTIVE, false);
}

void UIGamePauseScreen::OnMainMenuButtonClick() {
  engine::Haptics::Play(engine::ImpactKind::Light);
  if (_mainMenuButton) _mainMenuButton->SetEnabled(false);
  Runtime::Instance()->OnPauseRestartScene();
}

void UIGamePauseScreen::SetSettings(bool) {
  if (_vibroToggler) {
    _vibroToggler->SetState(true, false, false);
    _vibroToggler->OnClick([this] { OnVibroToggleClick(); });
  }
  if (_soundsToggler) {
    _soundsToggler->SetState(true, false, false);
    _soundsToggler->OnClick([this] { OnSoundsToggleClick(); });
  }
}

void UIGamePauseScreen::OnVibroToggleClick() {
  if (_vibroToggler) OnSettingsToggleClick(*_vibroToggler);
}

void UIGamePauseScreen::OnSoundsToggleClick() {
  if (_soundsToggler) OnSettingsToggleClick(*_soundsToggler);
}

void UIGamePauseScreen::OnSettingsToggleClick(Tallow::UI::Components::UIToggler& toggler) {
  toggler.SetState(!toggler.State(), true, false);
}

}  // namespace Tallow::UI::Screens::Game::Pause
