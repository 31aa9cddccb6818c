#pragma once
#include <functional>

#include "engine/object/World.h"

class Crew;
class Player;

/// Where bought upgrades reach the player team: a world service the shop fills
/// in when its scene object wakes. Left empty (a world without the shop) it
/// leaves the team as authored.
struct TeamUpgrades {
  std::function<void(Crew&)> addStartMembers;
  std::function<void(Player&)> equip;

  /// Extra members for the starting team, listed among the crew's characters before it counts them.
  static void AddStartMembers(Crew& crew) {
    const auto* upgrades = engine::World::Current().FindService<TeamUpgrades>();
    if (upgrades && upgrades->addStartMembers) upgrades->addStartMembers(crew);
  }
  /// A character joining the team, or in it from the start.
  static void Equip(Player& member) {
    const auto* upgrades = engine::World::Current().FindService<TeamUpgrades>();
    if (upgrades && upgrades->equip) upgrades->equip(member);
  }
};
