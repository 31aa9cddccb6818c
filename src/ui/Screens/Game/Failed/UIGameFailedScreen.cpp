/*
 * Runs the buttons of the screen shown after a loss. Start wires the clicks, OnBeforeShow shrinks
 * the buttons to nothing, and OnAfterShow lets them pop in one after the other from a single
 * sequence. Both buttons end in the same call, which restarts the scene.
 */
#include "ui/Screens/Game/Failed/UIGameFailedScreen.h"

#include "core/TweenExtensions.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/Tweens.h"
#include "game/GameSounds.h"
#include "game/Runtime.h"
#include "ui/Screens/Game/ButtonScaling.h"

THRONG_COMPONENT(Tallow::UI::Screens::Game::Failed::UIGameFailedScreen, UIGameFailedScreen);

namespace Tallow::UI::Screens::Game::Failed {

namespace {
constexpr float kPopDuration = 0.5f;
constexpr float kSecondButtonAt = 1.0f;
}  // namespace

void UIGameFailedScreen::Start() {
  // Each button is optional here and in the steps below, so a screen authored with only one still
  // works.
  if (_continueButton) _continueButton->onClick.Add(this, &UIGameFailedScreen::OnContinueButtonClick);
  if (_mainMenuButton) _mainMenuButton->onClick.Add(this, &UIGameFailedScreen::OnMainMenuButtonClick);
}

void UIGameFailedScreen::OnBeforeShow() {
  // Comes before the base call, so the buttons are already at scale 0 when the base class does its
  // part of the show.
  HideButtons();
  UIBasePopupScreen::OnBeforeShow();
}

void UIGameFailedScreen::OnAfterShow() {
  UIBasePopupScreen::OnAfterShow();
  ShowButtons();
}

void UIGameFailedScreen::OnContinueButtonClick() {
  engine::Haptics::Play(engine::ImpactKind::Light);
  GameSounds::PlayFlat(GameSound::ButtonTap);
  Runtime::Instance()->OnLoseRestartScene();
}

void UIGameFailedScreen::OnMainMenuButtonClick() {
  engine::Haptics::Play(engine::ImpactKind::Light);
  GameSounds::PlayFlat(GameSound::ButtonTap);
  Runtime::Instance()->OnLoseRestartScene();
}

void UIGameFailedScreen::HideButtons() {
  // A pop-in still running from an earlier show would scale the buttons up again after they are
  // set to 0 below.
  Tallow::Extensions::TweenExtensions::SafeKill(_buttonsSequence, false);
  if (_continueButton) SetTransformScale(*_continueButton, {0, 0, 0});
  if (_mainMenuButton) SetTransformScale(*_mainMenuButton, {0, 0, 0});
}

void UIGameFailedScreen::ShowButtons() {
  // Set at each show, over whatever the scene was authored with, since continuing from this screen
  // means a restart.
  if (_reviveText) _reviveText->SetText("Restart");
  if (_adsPanel) _adsPanel->SetActive(false);
  engine::Haptics::Play(engine::ImpactKind::Warning);
  GameSounds::PlayFlat(GameSound::ResultButtons);
  // SetUpdate(true) keeps the pop-in moving while the game is paused.
  _buttonsSequence = engine::Tweens::CreateSequence().SetUpdate(true);
  if (_continueButton)
    DoTransformScale(_buttonsSequence, *_continueButton, {1, 1, 1}, 0, kPopDuration, engine::Ease::OutBack);
  if (_mainMenuButton) {
    // The first button grows from 0 to 0.5 seconds and this one from 1.0 to 1.5, leaving half a
    // second between them. OutBack carries the scale a little past 1 before it settles.
    DoTransformScale(_buttonsSequence, *_mainMenuButton, {1, 1, 1}, kSecondButtonAt, kPopDuration,
                     engine::Ease::OutBack);
  }
}

// Lets callers pass a button directly; the overload below does the work on its transform.
void UIGameFailedScreen::DoTransformScale(engine::Sequence& sequence, engine::Component& component,
                                          const engine::Vec3& scale, float delay, float duration, engine::Ease ease) {
  DoTransformScale(sequence, component.GetTransform(), scale, delay, duration, ease);
}

void UIGameFailedScreen::DoTransformScale(engine::Sequence& sequence, engine::Transform& transform,
                                          const engine::Vec3& scale, float delay, float duration, engine::Ease ease) {
  ButtonScaling::Insert(sequence, transform, scale, delay, duration, ease);
}

void UIGameFailedScreen::SetTransformScale(engine::Component& component, const engine::Vec3& scale) {
  SetTransformScale(component.GetTransform(), scale);
}

void UIGameFailedScreen::SetTransformScale(engine::Transform& transform, const engine::Vec3& scale) {
  ButtonScaling::Set(transform, scale);
}

}  // namespace Tallow::UI::Screens::Game::Failed
