#include "ui/Screens/Shop/UIShopScreen.h"

#include <string>

#include "engine/object/ComponentRegistry.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/SceneManager.h"
#include "shop/Shop.h"

THRONG_COMPONENT(Tallow::UI::Screens::Game::Shop::UIShopScreen, UIShopScreen);

namespace Tallow::UI::Screens::Game::Shop {

namespace {
constexpr const char* kGameScene = "GameScene";
}  // namespace

void UIShopScreen::Start() {
  if (_backButton) clicks_.push_back(_backButton->onClick.Subscribe(this, &UIShopScreen::OnBackButtonClick));
  for (const auto& item : _items) {
    if (!item || !item->_button) continue;
    // Each item's handler is owned by the item, so it leaves with it too.
    clicks_.push_back(item->_button->onClick.Subscribe(item.Get(), [this, ref = item] { OnItemClick(ref.Get()); }));
  }
}

void UIShopScreen::OnBeforeShow() {
  _changed = false;
  Refresh();
  UIBasePopupScreen::OnBeforeShow();
}

void UIShopScreen::Refresh() {
  if (_moneyText) _moneyText->SetText(std::to_string(::Shop::Money()));
  for (const auto& item : _items) {
    if (item) item->Refresh();
  }
}

void UIShopScreen::OnItemClick(UIShopItem* item) {
  if (!item || ScreenState() != EScreenState::OPEN) return;
  engine::Haptics::Play(engine::ImpactKind::Light);
  if (item->Use()) _changed = true;
  Refresh();
}

void UIShopScreen::OnBackButtonClick() {
  if (ScreenState() != EScreenState::OPEN) return;
  engine::Haptics::Play(engine::ImpactKind::Light);
  if (_backButton) _backButton->SetEnabled(false);
  if (_changed) {
    // The level behind the menu was set up before the purchase: start it again with what was bought.
    engine::SceneManager::LoadScene(kGameScene);
    return;
  }
  Hide(true, false);
  if (_backButton) _backButton->SetEnabled(true);
}

}  // namespace Tallow::UI::Screens::Game::Shop
