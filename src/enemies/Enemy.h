#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "character/CharacterHealth.h"
#include "character/CharacterPower.h"
#include "character/EffectController.h"
#include "crowd/ICharacterContact.h"
#include "crowd/TeamOpponent.h"
#include "enemies/AutoDamageController.h"
#include "enemies/EnemyState.h"
#include "engine/anim/Animator.h"
#include "engine/path/EndOfPathInstruction.h"
#include "engine/path/PathCreator.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

class Player;

/// A hostile character. Three nested objects: the root (removed after death),
/// the mover (placed by patrol, turned to face targets) and the mover's child,
/// which carries this component with its animator, body, colliders and health.
class Enemy : public TeamOpponent, public ICharacterContact {
 public:
  EnemyState enemyState = EnemyState::idle;
  engine::Ref<engine::Animator> enemyAnimator;
  TypeOfIdle typeOfIdle = TypeOfIdle::stay;
  std::vector<engine::Ref<engine::CharacterJoint>> joints;
  engine::Ref<engine::Rigidbody> enemyRigidbody;
  engine::Ref<CharacterPower> characterPower;
  engine::Ref<CharacterHealth> characterHealth;
  engine::Ref<EffectController> effectController;
  engine::Ref<engine::Collider> collider;
  engine::Ref<AutoDamageController> _autoDamageController;
  engine::Ref<engine::Rigidbody> Hips;
  engine::Ref<engine::Collider> triggerCollider;
  std::string patrol = "Patrol";
  std::string idle = "IdleStay";
  std::string idleStay = "IdleStay";
  std::string idleRotate = "IdleRotate";
  std::string run = "Run";
  std::string attack = "Attack";
  engine::Ref<engine::PathCreator> path;
  engine::EndOfPathInstruction endOfPath = engine::EndOfPathInstruction::Loop;
  float speed = 5;
  float distanceTravelled = 0;
  engine::Vec3 startPos{0, 0, 0};
  bool isFreeToFight = false;
  engine::Ref<engine::GameObject> alert;
  engine::Ref<engine::GameObject> enemyVision;
  engine::Vec3 newDir{0, 0, 0};
  engine::Quat startRotation{1, 0, 0, 0};
  engine::Ref<Player> player;
  engine::Ref<Player> playerTarget;
  int32_t playerId = 0;

  void SetMovement();
  /// One strike at the engaged member; called by the attack animation.
  void HitPlayer();
  void Die(bool immediately);
  void PlayAnimatiom(const std::string& animationName);

  CharacterHealth* Health() const override { return characterHealth.Get(); }
  engine::Rigidbody* HipsBody() const override { return Hips.Get(); }
  Player* Target() const override;
  bool ClaimForFight() override;
  void HideVision() override;
  void StartFightWith(Player* target) override;
  void RunAt(Player* target) override;
  void Celebrate() override;
  void SetPaused(bool paused) override;

  bool HandleMessage(std::string_view method) override;
  ContactRank Rank() const override { return ContactRank::Enemy; }
  void CharacterEntered(PlayerCollider& collider) override;
  void CharacterLeft(PlayerCollider& collider) override;
  void Fields(engine::FieldVisitor& f) override;

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void Patrol();
  void Run();
  void Rotate();
  void SetRagdoll(bool state);
  bool CheckDistance(Player* character) const;
  void SetPlayerTarget(Player* character);
  void FollowCharacter(bool a);
  void OnPathChanged();
  bool IsFirstStage() const;
  engine::Transform* Mover() const { return GetTransform().Parent(); }

  // The path may outlive the enemy (it is removed two seconds after death): the hold goes with the enemy.
  engine::Subscription pathUpdated_;
};
