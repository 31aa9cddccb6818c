/*
 * Subtracts damage and, once health reaches zero or less, settles the dead state before raising
 * OnDie.
 */
#include "character/CharacterHealth.h"

#include "engine/object/ComponentRegistry.h"

THRONG_COMPONENT(CharacterHealth, CharacterHealth);

void CharacterHealth::TakeDamage(int damage) {
  currentHealth -= damage;
  if (currentHealth > 0) return;
  isAlive = false;
  currentHealth = 0;
  OnDie.Invoke(true);
}
