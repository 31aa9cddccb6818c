#pragma once
#include "engine/core/Event.h"
#include "engine/object/Behaviour.h"

class TeamOpponent;
class IWeaponPickup;
class IKeyPickup;
class IPowerUpPickup;

/// Contact router of a crowd character: every touchable component of what it
/// touched (see ICharacterContact) raises its matching callback here, so one
/// object can raise several.
class PlayerCollider : public engine::Behaviour {
 public:
  engine::Event<TeamOpponent*> OnCollideEnemy;
  engine::Event<IWeaponPickup*> OnCollideWeapon;
  engine::Event<> OnCollideVoltageTrap;
  engine::Event<> OnCollideTrap;
  engine::Event<> OnCollideCage;
  engine::Event<IKeyPickup*> OnCollideKey;
  engine::Event<IPowerUpPickup*> OnCollidePowerUp;
  engine::Event<engine::GameObject*> OnCollideBullet;
  engine::Event<TeamOpponent*> OnEnemyExit;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};
