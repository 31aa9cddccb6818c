/*
 * Declares the popup for a failed level, which plugs into the show steps of UIBasePopupScreen.
 * OnBeforeShow comes ahead of the base's fade and OnAfterShow after it; an unanimated show calls
 * the two back to back. The widget references are handed to a field visitor by name, while the
 * tween sequence is run-time state that is not visited.
 */
#pragma once
#include "engine/object/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/Screens/UIBasePopupScreen.h"

namespace Tallow::UI::Screens::Game::Failed {

/// The failure screen: two buttons pop in, and either reloads the same level.
class UIGameFailedScreen : public UIBasePopupScreen {
 public:
  void Fields(engine::FieldVisitor& f) override {
    // The base's fields are visited before this screen's own; dropping this call would hide them
    // from the visitor.
    UIBasePopupScreen::Fields(f);
    f("_continueButton", _continueButton)("_mainMenuButton", _mainMenuButton)("_teamCountText", _teamCountText);
    f("_reviveText", _reviveText)("_adsPanel", _adsPanel);
  }

 protected:
  void OnBeforeShow() override;
  void OnAfterShow() override;
  void Start() override;

 private:
  void OnContinueButtonClick();
  void OnMainMenuButtonClick();
  void HideButtons();
  void ShowButtons();
  /// The failure screen shows no score.
  void SetScore() {}
  void DoTransformScale(engine::Sequence& sequence, engine::Component& component, const engine::Vec3& scale,
                        float delay, float duration, engine::Ease ease);
  void DoTransformScale(engine::Sequence& sequence, engine::Transform& transform, const engine::Vec3& scale,
                        float delay, float duration, engine::Ease ease);
  void SetTransformScale(engine::Component& component, const engine::Vec3& scale);
  void SetTransformScale(engine::Transform& transform, const engine::Vec3& scale);

  engine::Ref<engine::Button> _continueButton;
  engine::Ref<engine::Button> _mainMenuButton;
  engine::Ref<engine::Text> _teamCountText;
  engine::Ref<engine::Text> _reviveText;
  engine::Ref<engine::GameObject> _adsPanel;
  // Left out of Fields, so a visitor never sees it.
  engine::Sequence _buttonsSequence;
};

}  // namespace Tallow::UI::Screens::Game::Failed
