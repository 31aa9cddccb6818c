#pragma once
#include "shop/ShopCatalog.h"

/// What the player has bought, kept in the preference store next to Level and
/// Money, and the purchases themselves. A purchase takes the price from the
/// banked money and stores the money with what it bought in one atomic write.
/// Stored values are read into their range: an upgrade level above its cap is
/// the cap, a look that was never unlocked is not worn.
class Shop {
 public:
  /// Bought levels of the upgrade, from 0 to its cap.
  static int Level(UpgradeId id);
  /// What the bought levels add together (members, percent or health); 0 with nothing bought.
  static int Effect(UpgradeId id);
  /// The price of the next level; 0 once the upgrade is at its cap.
  static int NextPrice(UpgradeId id);
  /// False when at the cap, when the banked money is short or when the write failed.
  static bool Buy(UpgradeId id);

  static bool Unlocked(LookSlot slot, int look);
  /// The look the team wears in the slot; -1 when none is picked (random, as free characters).
  static int Picked(LookSlot slot);
  /// Unlocks the look with the banked money and picks it; false as Buy.
  static bool BuyLook(LookSlot slot, int look);
  /// Picks an unlocked look, or -1 for random again; false for a look not unlocked.
  static bool PickLook(LookSlot slot, int look);

  /// The banked money the shop spends (the game data's total).
  static int Money();
};
