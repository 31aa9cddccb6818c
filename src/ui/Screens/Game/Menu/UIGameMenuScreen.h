#pragma once
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/Screens/UIBasePopupScreen.h"

namespace Tallow::UI::Screens::Game::Menu {

/// The main menu over the level: the mission number, the start button and the shop button.
class UIGameMenuScreen : public UIBasePopupScreen {
 public:
  void Fields(engine::FieldVisitor& f) override {
    UIBasePopupScreen::Fields(f);
    f("_startButton", _startButton)("_missionNumberText", _missionNumberText)("_shopButton", _shopButton);
  }

 protected:
  void OnBeforeShow() override;
  void Start() override;

 private:
  void OnContinueButtonClick();
  void OnShopButtonClick();
  void SetInfo();

  engine::Ref<engine::Button> _startButton;
  engine::Ref<engine::Text> _missionNumberText;
  /// Opens the shop screen, found in the scene by type.
  engine::Ref<engine::Button> _shopButton;
};

}  // namespace Tallow::UI::Screens::Game::Menu
