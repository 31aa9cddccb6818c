#include "ui/Screens/Game/UIGameScreen.h"

#include <algorithm>
#include <string>

#include "crowd/Crew.h"
#include "crowd/Finish.h"
#include "engine/core/Time.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Input.h"
#include "game/GameData.h"
#include "game/GameSounds.h"
#include "game/GameStateController.h"
#include "level/CashController.h"
#include "level/Money.h"

THRONG_COMPONENT(Tallow::UI::Screens::Game::UIGameScreen, UIGameScreen);

namespace Tallow::UI::Screens::Game {

using Tallow::Game::EGameState;
using Tallow::Game::GameStateController;

namespace {
void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}
}  // namespace

void UIGameScreen::Start() {
  if (_pauseButton) _pauseButton->onClick.Add(this, &UIGameScreen::OnContinueButtonClick);
}

void UIGameScreen::OnEnable() {
  WhileEnabled(Crew::OnUpdateCurrentPlayers().Subscribe(this, &UIGameScreen::UpdateCurrentTeam));
  WhileEnabled(Crew::OnLose().Subscribe(this, &UIGameScreen::OnFailed));
  WhileEnabled(Finish::OnWin().Subscribe(this, &UIGameScreen::OnComplete));
  WhileEnabled(Money::OnUpdateCash().Subscribe(this, &UIGameScreen::UpdateMoneyInfo));
  WhileEnabled(engine::Input::System().onFocusChanged.Subscribe(this, &UIGameScreen::InputSystemOnFocusChanged));
}

void UIGameScreen::OnBeforeShow() {
  SetInfo();
  UIBasePopupScreen::OnBeforeShow();
}

void UIGameScreen::OnContinueButtonClick() { PressPause(); }

void UIGameScreen::PressPause() {
  engine::Haptics::Play(engine::ImpactKind::Light);
  GameSounds::PlayFlat(GameSound::ButtonTap);
  Pause();
}

// As on the desktop everywhere: a game that loses the window's focus pauses
// (the input is already let go), and waits on the pause screen for the player.
void UIGameScreen::InputSystemOnFocusChanged(bool focused) {
  if (!focused && GameStateController::Instance()->State() == EGameState::GAME_ACTIVE) Pause();
}

void UIGameScreen::Pause() {
  Crew::Instance()->CrewPause();
  GameStateController::Instance()->SetState(EGameState::GAME_PAUSE, false);
}

void UIGameScreen::OnFailed() { GameStateController::Instance()->SetState(EGameState::GAME_RESULT_FAILED, false); }

void UIGameScreen::OnComplete() { GameStateController::Instance()->SetState(EGameState::GAME_RESULT_WIN, false); }

void UIGameScreen::SetInfo() {
  startMoney = static_cast<int32_t>(CashController::Instance()->money.size());
  SetLabel(_missionNumberText, "Mission " + std::to_string(GameData::Level));
  const Crew* crew = Crew::Instance();
  SetLabel(_teamCurrentText, std::to_string(crew->currentPlayers.size()));
  SetLabel(_teamMaxText, std::to_string(crew->players.size()));
  // The bar starts empty once per level; showing the HUD again after a pause keeps its progress.
  if (barStarted_) return;
  barStarted_ = true;
  if (_moneySlider) _moneySlider->SetValue(0);
  currentMoney = 0;
}

void UIGameScreen::UpdateCurrentTeam(int currentTeamCount) {
  SetLabel(_teamCurrentText, std::to_string(currentTeamCount));
}

void UIGameScreen::UpdateMoneyInfo(int money) {
  if (moneyUpdateC) StopRoutine(moneyUpdateC);
  moneyUpdateC = StartRoutine(UpdateMoneySliderC(money));
}

engine::Routine UIGameScreen::UpdateMoneySliderC(int money) {
  float t = 0;
  ++currentMoney;  // pick-ups are counted, not their values
  SetLabel(_moneyAddText, std::to_string(money));
  while (t <= 1) {
    t += engine::Time::UnscaledDeltaTime();  // the bar settles even when a pause follows the pick-up
    if (_moneySlider) {
      const float maximum = _moneySlider->MaxValue();
      // Without listed pick-ups the bar goes straight for full.
      const float target =
          startMoney > 0 ? maximum * static_cast<float>(currentMoney) / static_cast<float>(startMoney) : maximum;
      const float value = _moneySlider->Value();
      _moneySlider->SetValue(value + (target - value) * std::clamp(t, 0.0f, 1.0f));
    }
    co_await engine::NextFrame();
  }
}

}  // namespace Tallow::UI::Screens::Game
