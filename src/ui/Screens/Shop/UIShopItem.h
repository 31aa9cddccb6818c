#pragma once
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shop/ShopCatalog.h"

namespace Tallow::UI::Screens::Game::Shop {

/// One thing on sale in the shop screen: an upgrade, a head or a back. Its
/// labels show the name, what is owned and the price; its button buys (or,
/// for an owned look, wears it, and a worn one goes back to random).
class UIShopItem : public engine::Behaviour {
 public:
  enum class Kind { Upgrade = 0, Head = 1, Back = 2 };

  void Fields(engine::FieldVisitor& f) override {
    f("kind", kind)("index", index)("_nameText", _nameText)("_stateText", _stateText)("_button", _button);
    f("_buttonText", _buttonText);
  }

  /// Writes the labels from the catalog and what is stored.
  void Refresh();
  /// What a tap on the button does; true when something was bought or picked.
  bool Use();

  Kind kind = Kind::Upgrade;
  /// The upgrade (in `UpgradeId` order) or the look's place in its list.
  int index = 0;
  engine::Ref<engine::Text> _nameText;
  engine::Ref<engine::Text> _stateText;
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Text> _buttonText;

 private:
  LookSlot Slot() const { return kind == Kind::Head ? LookSlot::Head : LookSlot::Back; }
  bool Valid() const;
};

}  // namespace Tallow::UI::Screens::Game::Shop
