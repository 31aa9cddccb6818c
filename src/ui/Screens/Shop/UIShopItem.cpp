/*
 * Turns a kind and an index into one row of the shop. Refresh reads the catalog and the stored
 * purchases to write the labels and decide whether the button can be tapped, and Use picks its
 * action from the same conditions. Both start from Valid, which keeps the index inside its list.
 * Use does not redraw, so the caller must refresh the rows afterwards.
 */
#include "ui/Screens/Shop/UIShopItem.h"

#include <string>

#include "engine/object/ComponentRegistry.h"
#include "shop/Shop.h"

THRONG_COMPONENT(Tallow::UI::Screens::Game::Shop::UIShopItem, UIShopItem);

namespace Tallow::UI::Screens::Game::Shop {

namespace {
void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}
}  // namespace

bool UIShopItem::Valid() const {
  const ShopCatalog& catalog = ShopCatalog::Shipped();
  // Upgrades are settled first, because Slot() gives Back for any kind that is not Head.
  if (kind == Kind::Upgrade) return index >= 0 && index < static_cast<int>(kUpgrades.size());
  return index >= 0 && index < static_cast<int>(catalog.Looks(Slot()).size());
}

void UIShopItem::Refresh() {
  const bool valid = Valid();
  // Off until a branch below turns it on, so an invalid row cannot be tapped.
  if (_button) _button->SetInteractable(false);
  if (!valid) {
    SetLabel(_nameText, "");
    SetLabel(_stateText, "");
    SetLabel(_buttonText, "-");
    return;
  }
  const ShopCatalog& catalog = ShopCatalog::Shipped();
  if (kind == Kind::Upgrade) {
    const UpgradeId id = kUpgrades[static_cast<size_t>(index)];
    // The leading colons reach the global Shop; a bare Shop would name the enclosing namespace.
    const int level = ::Shop::Level(id);
    const int price = ::Shop::NextPrice(id);
    SetLabel(_nameText, catalog.Get(id).name);
    SetLabel(_stateText, "Level " + std::to_string(level) + " of " + std::to_string(catalog.Get(id).Cap()));
    SetLabel(_buttonText, price > 0 ? std::to_string(price) : "Max");
    // A price of 0 or less reads "Max" and stays off; at a price of 50, exactly 50 money is
    // enough.
    if (_button) _button->SetInteractable(price > 0 && ::Shop::Money() >= price);
    return;
  }
  const ShopCatalog::Look& look = catalog.Looks(Slot())[static_cast<size_t>(index)];
  SetLabel(_nameText, look.name);
  if (!::Shop::Unlocked(Slot(), index)) {
    SetLabel(_stateText, "");
    SetLabel(_buttonText, std::to_string(look.price));
    if (_button) _button->SetInteractable(::Shop::Money() >= look.price);
    return;
  }
  const bool worn = ::Shop::Picked(Slot()) == index;
  SetLabel(_stateText, worn ? "Worn" : "Owned");
  SetLabel(_buttonText, worn ? "Take off" : "Wear");
  if (_button) _button->SetInteractable(true);
}

bool UIShopItem::Use() {
  if (!Valid()) return false;
  if (kind == Kind::Upgrade) return ::Shop::Buy(kUpgrades[static_cast<size_t>(index)]);
  if (!::Shop::Unlocked(Slot(), index)) return ::Shop::BuyLook(Slot(), index);
  // Tapping the worn look passes -1 to clear the pick: with 2 worn, a tap on 2 sends -1 and a tap
  // on 3 sends 3.
  return ::Shop::PickLook(Slot(), ::Shop::Picked(Slot()) == index ? -1 : index);
}

}  // namespace Tallow::UI::Screens::Game::Shop
