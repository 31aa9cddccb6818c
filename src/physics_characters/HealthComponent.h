#pragma once
#include "core/IFullInititable.h"
#include "engine/core/Event.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "physics_characters/DamageInfo.h"

/// Health of a physics character. It has no lower bound: a blow bigger than
/// what is left takes it below zero, and from then on every blow is refused.
class HealthComponent : public engine::Behaviour, public IFullInititable {
 public:
  /// Raised with the new health on every write, also when it is unchanged.
  engine::Event<float> OnHealthChanged;
  float _startHealth = 10;
  DamageInfo _lastDamageInfo;
  float _currentHealth = 0;

  float CurrentHealth() const { return _currentHealth; }
  void SetCurrentHealth(float value);
  DamageInfo LastDamageInfo() const { return _lastDamageInfo; }

  /// False, with nothing changed, once health is not above zero.
  bool TryDamage(DamageInfo info);
  /// Takes exactly the health that is left, with no impulse.
  void ForceKill();

  void Initialize() override { SetCurrentHealth(_startHealth); }
  void Dispose() override {}

  void Fields(engine::FieldVisitor& f) override { f("_startHealth", _startHealth); }
};
