#pragma once
#include "engine/object/Component.h"

class Crew;
class Player;

/// Where bought upgrades and looks reach a level. Waking in the game scene, it
/// hands these effects to the world's `TeamUpgrades` and `MoneyUpgrade`; they
/// stay for the world's life. With nothing bought each of them leaves the level
/// exactly as authored.
class ShopEffects : public engine::Component {
 public:
  void Awake() override;

  /// Bigger start: the bought number of extra team members, placed beside the
  /// authored ones and listed among the crew's characters before it counts them.
  static void AddStartMembers(Crew& crew);
  /// Income: the money a win banks for `collected`, raised by the bought share.
  static int BankedMoney(int collected);
  /// A character joining the team (or in it from the start) gets the bought
  /// health and wears the picked look.
  static void Equip(Player& member);
};
