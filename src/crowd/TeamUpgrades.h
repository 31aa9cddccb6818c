#pragma once

class Crew;
class Player;

/// Where bought upgrades reach the player team. The shop installs its effects
/// when the program starts; until then (or without a shop) each of these leaves
/// the team as authored.
class TeamUpgrades {
 public:
  struct Effects {
    void (*addStartMembers)(Crew& crew) = nullptr;
    void (*equip)(Player& member) = nullptr;
  };

  static void Install(const Effects& effects) { Installed() = effects; }

  /// Extra members for the starting team, listed among the crew's characters before it counts them.
  static void AddStartMembers(Crew& crew) {
    if (Installed().addStartMembers) Installed().addStartMembers(crew);
  }
  /// A character joining the team, or in it from the start.
  static void Equip(Player& member) {
    if (Installed().equip) Installed().equip(member);
  }

 private:
  static Effects& Installed() {
    static Effects effects;
    return effects;
  }
};
