#pragma once
#include "engine/core/Event.h"
#include "engine/object/Fields.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "physics_characters/DamageInfo.h"
#include "physics_characters/EffectSpawner.h"
#include "physics_characters/TakableObstacle.h"

class CharacterBase;

/// A takable obstacle that deals damage. While armed its collider is a
/// trigger and every body collider it passes through is recorded as a hit in
/// its damage record.
class WeaponBase : public TakableObstacle {
 public:
  engine::Event<CharacterBase*, DamageInfo> OnTryDamage;
  /// Damage and force are authored; the rest holds the last hit.
  DamageInfo _damageInfo;
  engine::Ref<engine::Collider> _collider;
  /// Hit effect copied into each hit record.
  engine::Ref<EffectSpawner> _damageEffect;
  bool _isActive = false;

  /// Armed: no gravity, trigger collider. Unarmed: gravity, solid collider.
  void SwitchActivity(bool isActive);

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};
