/*
 * Shows the level's score, then pops the buttons in once the screen's fade is over. A tap on
 * either button banks the money at once and starts AddedMoney, which plays the coin burst, sends
 * the coins to the top bar, refreshes the total there and restarts the scene. Banking comes before
 * the animation, so the total written at the end already includes it. The top bar is looked up in
 * Start and tested before each use.
 */
#include "ui/Screens/Game/Win/UIGameWinScreen.h"

#include <string>

#include "core/TweenExtensions.h"
#include "crowd/Crew.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/Tweens.h"
#include "game/GameData.h"
#include "game/GameSounds.h"
#include "game/Runtime.h"
#include "level/ParticleAttractor.h"
#include "ui/Screens/Game/ButtonScaling.h"

THRONG_COMPONENT(Tallow::UI::Screens::Game::Win::UIGameWinScreen, UIGameWinScreen);

namespace Tallow::UI::Screens::Game::Win {

namespace {
constexpr float kPopDuration = 0.5f;
// Counted from the start of the sequence: the ads button pops from 0 to 0.5 s, and the continue
// button from 1.0 to 1.5 s.
constexpr float kSecondButtonAt = 1.0f;
constexpr float kBurstSeconds = 1.0f;
constexpr float kFlightSeconds = 1.0f;

void SetLabel(const engine::Ref<engine::Text>& label, int value) {
  if (label) label->SetText(std::to_string(value));
}
}  // namespace

void UIGameWinScreen::Start() {
  if (_continueButton) _continueButton->onClick.Add(this, &UIGameWinScreen::OnContinueButtonClick);
  if (_adsButton) _adsButton->onClick.Add(this, &UIGameWinScreen::OnAdsButtonClick);
  // When no top screen is found, AddedMoney leaves out the flight and the total but still restarts
  // the scene.
  uiGameTopScreen = engine::FindObjectOfType<UIGameTopScreen>();
}

void UIGameWinScreen::OnBeforeShow() {
  SetScore();
  // The buttons are scaled to zero before the base hook and the fade, so they do not appear with
  // the rest of the screen.
  HideButtons();
  UIBasePopupScreen::OnBeforeShow();
}

void UIGameWinScreen::OnAfterShow() {
  UIBasePopupScreen::OnAfterShow();
  ShowButtons();
}

void UIGameWinScreen::SetScore() {
  SetLabel(_teamCountText, static_cast<int>(Crew::Instance()->currentPlayers.size()));
  // One reading feeds both money labels, so they show the same amount.
  const int collected = GameData::Instance()->currentMoney;
  SetLabel(_moneyText, collected);
  SetLabel(_awardMoneyText, collected);
}

void UIGameWinScreen::OnContinueButtonClick() {
  engine::Haptics::Play(engine::ImpactKind::Light);
  GameSounds::PlayFlat(GameSound::ButtonTap);
  DisableButtons();
  GameData::Instance()->SaveMoneyToPrefs(1);
  StartRoutine(AddedMoney());
}

void UIGameWinScreen::OnAdsButtonClick() {
  engine::Haptics::Play(engine::ImpactKind::Light);
  GameSounds::PlayFlat(GameSound::ButtonTap);
  GameData::Instance()->SaveMoneyToPrefs(1);
  StartRoutine(AddedMoney());  // its first step disables both buttons
}

void UIGameWinScreen::DisableButtons() {
  if (_continueButton) _continueButton->SetEnabled(false);
  if (_adsButton) _adsButton->SetEnabled(false);
}

engine::Routine UIGameWinScreen::AddedMoney() {
  DisableButtons();
  // With no prefab or no panel the burst is skipped, but both waits below still run, so the
  // restart comes after the same delay.
  if (engine::GameObject* burst = moneyParticle.Get(); burst && moneyPanel) {
    particles = engine::Instantiate(*burst, moneyPanel.Get());
    if (moneyImage) particles->GetTransform().SetPosition(moneyImage->GetTransform().Position());
  }
  co_await engine::WaitForSeconds(kBurstSeconds);

  // The coins now stream into the top bar's money icon.
  if (particles && uiGameTopScreen && uiGameTopScreen->_moneyImage) {
    // The target is set after the burst second, so until then this routine gives the coins nowhere
    // to fly.
    if (auto* attractor = particles->GetComponentInChildren<ParticleAttractor>()) {
      attractor->Target = &uiGameTopScreen->_moneyImage->GetTransform();
    }
  }
  co_await engine::WaitForSeconds(kFlightSeconds);

  if (uiGameTopScreen && uiGameTopScreen->_moneyText) {
    uiGameTopScreen->_moneyText->SetText(std::to_string(GameData::Instance()->totalMoney));
  }
  // Reached after two waits of 1 s each, about 2 s after the tap. It must stay last, since the
  // steps above still use this scene's objects.
  Runtime::Instance()->OnWinRestartScene();
}

void UIGameWinScreen::HideButtons() {
  // A pop still running would go on writing its scale over the zeros set below.
  Tallow::Extensions::TweenExtensions::SafeKill(_buttonsSequence, false);
  if (_adsButton) SetTransformScale(*_adsButton, {0, 0, 0});
  if (_continueButton) SetTransformScale(*_continueButton, {0, 0, 0});
}

void UIGameWinScreen::ShowButtons() {
  engine::Haptics::Play(engine::ImpactKind::Warning);
  GameSounds::PlayFlat(GameSound::ResultButtons);
  // Runs on unscaled time like the screen fades, so the buttons appear even while the level's time
  // stands still.
  _buttonsSequence = engine::Tweens::CreateSequence().SetUpdate(true);
  if (_adsButton) DoTransformScale(_buttonsSequence, *_adsButton, {1, 1, 1}, 0, kPopDuration, engine::Ease::OutBack);
  if (_continueButton) {
    DoTransformScale(_buttonsSequence, *_continueButton, {1, 1, 1}, kSecondButtonAt, kPopDuration,
                     engine::Ease::OutBack);
  }
}

void UIGameWinScreen::DoTransformScale(engine::Sequence& sequence, engine::Component& component,
                                       const engine::Vec3& scale, float delay, float duration, engine::Ease ease) {
  // Resolves the component's transform and passes it to the overload below, so both share one path
  // to ButtonScaling.
  DoTransformScale(sequence, component.GetTransform(), scale, delay, duration, ease);
}

void UIGameWinScreen::DoTransformScale(engine::Sequence& sequence, engine::Transform& transform,
                                       const engine::Vec3& scale, float delay, float duration, engine::Ease ease) {
  ButtonScaling::Insert(sequence, transform, scale, delay, duration, ease);
}

void UIGameWinScreen::SetTransformScale(engine::Component& component, const engine::Vec3& scale) {
  SetTransformScale(component.GetTransform(), scale);
}

void UIGameWinScreen::SetTransformScale(engine::Transform& transform, const engine::Vec3& scale) {
  ButtonScaling::Set(transform, scale);
}

}  // namespace Tallow::UI::Screens::Game::Win
