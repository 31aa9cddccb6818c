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
  if (_backButton) _backButton->onClick.Add(this, &UIShopScreen::OnBackButtonClick);
  for (const auto& item : _items) {
    if (!item || !item->_button) continue;
    // Each item's handler is owned by the item, so it leaves with it.
    item->_button->onClick.Add(item.Get(), [this, ref = item] { OnItemClick(ref.Get()); });
  }
}

void UIShopScreen::OnDestroy() {
  if (_backButton) _backButton->onClick.Remove(this, &UIShopScreen::OnBackButtonClick);
  for (const auto& item : _items) {
    if (item && item->_button) item->_button->onClick.Remove(item.Get());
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
