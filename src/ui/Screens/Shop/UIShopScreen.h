#pragma once
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/Screens/Shop/UIShopItem.h"
#include "ui/Screens/UIBasePopupScreen.h"

namespace Tallow::UI::Screens::Game::Shop {

/// The shop over the main menu: the banked money, the upgrades and looks on
/// sale, and a back button. Leaving after a purchase or a change of look
/// reloads the level, so the team starts with what was bought.
class UIShopScreen : public UIBasePopupScreen {
 public:
  void Fields(engine::FieldVisitor& f) override {
    UIBasePopupScreen::Fields(f);
    f("_backButton", _backButton)("_moneyText", _moneyText)("_items", _items);
  }

  /// True once something was bought or picked since the screen last opened.
  bool Changed() const { return _changed; }

 protected:
  void OnBeforeShow() override;
  void Start() override;

 private:
  void OnBackButtonClick();
  void OnItemClick(UIShopItem* item);
  void Refresh();

  engine::Ref<engine::Button> _backButton;
  engine::Ref<engine::Text> _moneyText;
  std::vector<engine::Ref<UIShopItem>> _items;
  bool _changed = false;
  std::vector<engine::Subscription> clicks_;  // the buttons' handlers, held while the screen lives
};

}  // namespace Tallow::UI::Screens::Game::Shop
