#pragma once
#include <vector>

#include "core/IFullInititable.h"
#include "crowd/Player.h"
#include "engine/core/Subscription.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/object/Ref.h"
#include "physics_characters/DamageInfo.h"
#include "physics_characters/TakableObstacle.h"
#include "physics_characters/WeaponBase.h"

class CharacterBase;

/// Keeps a character's weapons: arms, disarms, hides and releases them
/// together, and applies a weapon's damage to a character's health.
class WeaponController : public engine::Behaviour, public IFullInititable {
 public:
  /// Weapons the character starts with.
  std::vector<engine::Ref<WeaponBase>> _defaultWeapons;
  engine::Ref<Player> _character;
  /// Held weapons, in adding order.
  std::vector<engine::Ref<WeaponBase>> _currentWeapons;

  /// Adds the default weapons.
  void Initialize() override;
  /// Releases the default weapons: each is takable again after its delay.
  void Dispose() override;
  void SwitchWeaponsAvailability(bool isAvailable);
  void HideWeapons();

  // Handlers shaped for a collision controller's take and throw notifications;
  // the controller does not subscribe them itself.
  void CharacterCollisionOnOnTakeObstacle(TakableObstacle* obstacle);
  void CharacterCollisionOnOnTrowObstacle(TakableObstacle* obstacle);

  void Fields(engine::FieldVisitor& f) override { f("_defaultWeapons", _defaultWeapons)("_character", _character); }

 private:
  void AddWeapon(WeaponBase* weapon);
  /// Applies the blow and, if it landed, spawns its effect where it landed.
  void WeaponOnOnTryDamage(CharacterBase* character, DamageInfo info);

  /// The damage subscription of each held weapon, in the order of _currentWeapons.
  std::vector<engine::Subscription> _damageSubscriptions;
};
