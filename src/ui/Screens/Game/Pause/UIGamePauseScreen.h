#pragma once
#include "engine/ui/Button.h"
#include "ui/Components/UIToggler.h"
#include "ui/Screens/UIBasePopupScreen.h"

namespace Tallow::UI::Screens::Game::Pause {

/// The pause screen: continue, main menu (which reloads the level) and the
/// vibration and sound switches, which show the stored settings each time the
/// screen opens and store a change at once. The level waits while the screen
/// covers it, also while it fades out after Continue, and a finger held then
/// steers as soon as play goes on.
class UIGamePauseScreen : public UIBasePopupScreen {
 public:
  /// What the Continue button does.
  static void Continue();

  void Fields(engine::FieldVisitor& f) override {
    UIBasePopupScreen::Fields(f);
    f("_continueButton", _continueButton)("_mainMenuButton", _mainMenuButton)("_vibroToggler", _vibroToggler);
    f("_soundsToggler", _soundsToggler);
  }

 protected:
  void OnBeforeShow() override;
  void OnAfterHide() override;
  void Start() override;

 private:
  void OnContinueButtonClick();
  void OnMainMenuButtonClick();
  /// `anim` is not used: the switches are always set at once.
  void SetSettings(bool anim);
  void OnVibroToggleClick();
  void OnSoundsToggleClick();
  void OnSettingsToggleClick(Tallow::UI::Components::UIToggler& toggler);

  engine::Ref<engine::Button> _continueButton;
  engine::Ref<engine::Button> _mainMenuButton;
  engine::Ref<Tallow::UI::Components::UIToggler> _vibroToggler;
  engine::Ref<Tallow::UI::Components::UIToggler> _soundsToggler;
};

}  // namespace Tallow::UI::Screens::Game::Pause
