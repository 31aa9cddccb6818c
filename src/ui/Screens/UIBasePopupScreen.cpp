#include "ui/Screens/UIBasePopupScreen.h"

#include "core/TweenExtensions.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace Tallow::UI::Screens {

using Tallow::Extensions::TweenExtensions;

void UIBasePopupScreen::Show(bool force) { Show(true, force); }
void UIBasePopupScreen::Hide(bool force) { Hide(true, force); }

void UIBasePopupScreen::Show(bool animated, bool force) {
  if (!force && !CanOpen()) return;
  if (!animated) {
    // A fade still running would finish later and undo this.
    TweenExtensions::SafeKill(_popupSequence, false);
    OnBeforeShow();
    OnAfterShow();
    return;
  }
  OnBeforeShow();
  ShowCanvasGroup([this] { OnAfterShow(); });
}

void UIBasePopupScreen::Hide(bool animated, bool force) {
  if (!force && !CanClose()) return;
  if (!animated) {
    TweenExtensions::SafeKill(_popupSequence, false);
    OnBeforeHide();
    OnAfterHide();
    return;
  }
  OnBeforeHide();
  HideCanvasGroup([this] { OnAfterHide(); });
}

void UIBasePopupScreen::DebugShowAnim() { Show(false, true); }
void UIBasePopupScreen::DebugHideAnim() { Hide(false, true); }

void UIBasePopupScreen::OnAfterShow() {
  UIBaseScreen::OnAfterShow();
  SetAlpha(1);
}

void UIBasePopupScreen::OnAfterHide() {
  UIBaseScreen::OnAfterHide();
  SetAlpha(0);
}

void UIBasePopupScreen::ShowCanvasGroup(std::function<void()> callback) {
  FadeCanvasGroup(1, _popupDuration, _delay, std::move(callback));
}

void UIBasePopupScreen::HideCanvasGroup(std::function<void()> callback) {
  FadeCanvasGroup(0, _popupDuration, _delay, std::move(callback));
}

void UIBasePopupScreen::FadeCanvasGroup(float fade, float duration, float delay, std::function<void()> callback) {
  TweenExtensions::SafeKill(_popupSequence, false);
  // Screens run on unscaled time: they fade in and out while the level's time stands still.
  _popupSequence = engine::Tweens::CreateSequence().SetUpdate(true);
  if (_canvasGroup) {
    _popupSequence.Insert(delay, engine::UiTweens::Fade(*_canvasGroup, fade, duration));
  } else {
    // Without a group the screen still keeps the timing of its fades.
    _popupSequence.AppendInterval(delay + duration);
  }
  // The completion runs hooks of this screen, so the fade ends with it.
  _popupSequence.SetLink(engine::Ref<engine::Object>(this));
  if (callback) _popupSequence.OnComplete(std::move(callback));
}

void UIBasePopupScreen::SetAlpha(float alpha) {
  if (_canvasGroup) _canvasGroup->SetAlpha(alpha);
}

}  // namespace Tallow::UI::Screens
