#pragma once
#include <cstdint>

#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"

/// Weapons held and the damage of one blow.
class CharacterPower : public engine::Behaviour {
 public:
  bool hasFirstWeapon = false;
  bool hasSecondWeapon = false;
  int32_t damagePerWeapon = 0;
  int32_t damage = 0;

  /// One more weapon's worth of damage.
  void AddDamage() { damage += damagePerWeapon; }

  void Fields(engine::FieldVisitor& f) override { f("damagePerWeapon", damagePerWeapon)("damage", damage); }
};
