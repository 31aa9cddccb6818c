#include "crowd/PlayerCollider.h"

#include "enemies/Enemy.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "level/Bullet.h"
#include "level/Key.h"
#include "level/PowerUp.h"
#include "level/Trap.h"
#include "level/WeaponObstacle.h"

THRONG_COMPONENT(PlayerCollider, PlayerCollider);

void PlayerCollider::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject* touched = &other.GetGameObject();
  if (Enemy* enemy = touched->GetComponent<Enemy>()) OnCollideEnemy.Invoke(enemy);
  if (WeaponObstacle* weapon = touched->GetComponent<WeaponObstacle>()) OnCollideWeapon.Invoke(weapon);
  if (Trap* trap = touched->GetComponent<Trap>()) {
    switch (trap->trapType) {
      case TrapType::common: OnCollideTrap.Invoke(); break;
      case TrapType::voltage: OnCollideVoltageTrap.Invoke(); break;
      case TrapType::cage: OnCollideCage.Invoke(); break;
    }
  }
  if (Key* key = touched->GetComponent<Key>(); key && key->canTake) OnCollideKey.Invoke(key);
  if (PowerUp* powerUp = touched->GetComponent<PowerUp>()) OnCollidePowerUp.Invoke(powerUp);
  if (touched->GetComponent<Bullet>()) OnCollideBullet.Invoke(touched);
}

void PlayerCollider::OnTriggerExit(engine::Collider& other) {
  if (Enemy* enemy = other.GetGameObject().GetComponent<Enemy>()) OnEnemyExit.Invoke(enemy);
}
