/*
 * Compares its object's height with a limit each frame and, below it, kills the living character
 * or enemy found there.
 */
#include "level/FallGuard.h"

#include "crowd/Player.h"
#include "enemies/Enemy.h"
#include "engine/object/ComponentRegistry.h"

THRONG_COMPONENT(FallGuard, FallGuard);

void FallGuard::Update() {
  if (GetTransform().Position().y >= minimumHeight) return;
  if (Player* player = GetComponent<Player>(); player && player->characterHealth && player->characterHealth->isAlive) {
    player->Die(true);
  }
  if (Enemy* enemy = GetComponent<Enemy>(); enemy && enemy->characterHealth && enemy->characterHealth->isAlive) {
    // One more than the health left, so 30 health takes 31 damage.
    enemy->characterHealth->TakeDamage(enemy->characterHealth->currentHealth + 1);
  }
  // Switched off even if nothing was alive, so the fall is handled once.
  SetEnabled(false);
}
