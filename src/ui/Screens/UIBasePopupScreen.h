#pragma once
#include <functional>

#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/Screens/UIBaseScreen.h"

namespace Tallow::UI::Screens {

/// A screen that fades its canvas group in and out, each fade starting after a
/// delay. A new fade stops the running one where it is, so showing a screen
/// that is still fading out turns it round from the alpha it has reached.
class UIBasePopupScreen : public UIBaseScreen {
 public:
  /// The animated variants.
  void Show(bool force) override;
  void Hide(bool force) override;
  virtual void Show(bool animated, bool force);
  virtual void Hide(bool animated, bool force);
  virtual void DebugShowAnim();
  virtual void DebugHideAnim();

  void Fields(engine::FieldVisitor& f) override {
    UIBaseScreen::Fields(f);
    f("_canvasGroup", _canvasGroup)("_popupDuration", _popupDuration)("_delay", _delay);
  }

 protected:
  /// The hooks of the base, which also settle the alpha once a screen is fully in or out.
  void OnAfterShow() override;
  void OnAfterHide() override;

  engine::Ref<engine::CanvasGroup> _canvasGroup;
  float _popupDuration = 0.5f;
  float _delay = 1.0f;
  engine::Sequence _popupSequence;

 private:
  void ShowCanvasGroup(std::function<void()> callback);
  void HideCanvasGroup(std::function<void()> callback);
  void FadeCanvasGroup(float fade, float duration, float delay, std::function<void()> callback);
  void SetAlpha(float alpha);
};

}  // namespace Tallow::UI::Screens
