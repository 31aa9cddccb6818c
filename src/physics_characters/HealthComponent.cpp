/*
 * Applies blows to a health value, announces each write and passes the push on to the body that
 * was hit.
 */
#include "physics_characters/HealthComponent.h"

#include "engine/object/ComponentRegistry.h"

THRONG_COMPONENT(HealthComponent, HealthComponent);

void HealthComponent::SetCurrentHealth(float value) {
  _currentHealth = value;
  OnHealthChanged.Invoke(value);
}

bool HealthComponent::TryDamage(DamageInfo info) {
  // Written as a negation so that a NaN health is refused as well as zero or less.
  if (!(CurrentHealth() > 0)) return false;
  // Stored before the health changes, so health listeners can already read the blow that caused
  // it.
  _lastDamageInfo = info;
  // Not clamped: 10 health minus 25 damage leaves -15.
  SetCurrentHealth(CurrentHealth() - info.Damage);
  if (engine::Rigidbody* body = info.DamagedRigidbody.Get()) {
    body->AddForce(info.ForceDirection * (info.Damage * info.ForceMultiplier), engine::ForceMode::Impulse);
  }
  return true;
}

void HealthComponent::ForceKill() {
  DamageInfo kill;
  // Damage equal to the remaining health lands on zero, and with no rigidbody set there is no
  // push.
  kill.Damage = CurrentHealth();
  TryDamage(kill);
}
