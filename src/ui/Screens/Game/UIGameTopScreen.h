#pragma once
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/Screens/UIBasePopupScreen.h"

namespace Tallow::UI::Screens::Game {

/// The top bar: the stored money total and the money icon that the win
/// screen's coins fly into. The win screen writes the total after banking.
class UIGameTopScreen : public UIBasePopupScreen {
 public:
  engine::Ref<engine::Button> _moneyButton;
  engine::Ref<engine::Text> _moneyText;
  engine::Ref<engine::Image> _moneyImage;

  void Fields(engine::FieldVisitor& f) override {
    UIBasePopupScreen::Fields(f);
    f("_moneyButton", _moneyButton)("_moneyText", _moneyText)("_moneyImage", _moneyImage);
  }

 protected:
  void Start() override;

 private:
  /// The label is written once here and by the win screen afterwards, so this has nothing to do.
  void SetMoney() {}
};

}  // namespace Tallow::UI::Screens::Game
