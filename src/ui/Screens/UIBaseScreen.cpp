/*
 * Runs showing and hiding as a before hook followed at once by an after hook; the hooks set the
 * state before raising their event, so listeners already see the new one.
 */
#include "ui/Screens/UIBaseScreen.h"

namespace Tallow::UI::Screens {

void UIBaseScreen::Show(bool force) {
  // A screen still in NONE passes neither CanOpen nor CanClose, so it takes force to move it.
  if (!force && !CanOpen()) return;
  OnBeforeShow();
  OnAfterShow();
}

void UIBaseScreen::Hide(bool force) {
  if (!force && !CanClose()) return;
  OnBeforeHide();
  OnAfterHide();
}

void UIBaseScreen::OnBeforeShow() {
  SetScreenState(EScreenState::OPENING);
  if (_gameObject) _gameObject->SetActive(true);
  onBeforeShow.Invoke();
}

void UIBaseScreen::OnAfterShow() {
  SetScreenState(EScreenState::OPEN);
  onAfterShow.Invoke();
}

void UIBaseScreen::OnBeforeHide() {
  SetScreenState(EScreenState::CLOSING);
  onBeforeHide.Invoke();
}

void UIBaseScreen::OnAfterHide() {
  SetScreenState(EScreenState::CLOSE);
  if (_gameObject) _gameObject->SetActive(false);
  onAfterHide.Invoke();
}

void UIBaseScreen::DebugShow() { Show(true); }
void UIBaseScreen::DebugHide() { Hide(true); }

}  // namespace Tallow::UI::Screens
