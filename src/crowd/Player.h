/*
 * Combines the state machine, combat and ragdoll death of a crowd character in one component.
 * _characterType says whether it acts for the team, _characterState what it is doing, and
 * targetMove and enemy whom it approaches and fights. Callbacks raised by playerCollider change
 * this shared state, and Update acts on it. Death and the cage both pass through died_, so a
 * character reports its end through OnDie once.
 */
#pragma once
#include <string>
#include <vector>

#include "character/CharacterHealth.h"
#include "character/CharacterPower.h"
#include "character/CharacterType.h"
#include "character/EffectController.h"
#include "crowd/PlayerCollider.h"
#include "engine/anim/Animator.h"
#include "engine/math/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/object/EventRegistry.h"
#include "engine/object/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

class TeamOpponent;
class Finish;
class Crew;
class MobileInputHandler;
class CrowdMoveController;
class IKeyPickup;
class IPowerUpPickup;
class IWeaponPickup;

/// One small character of the crowd: a member of the player team, which
/// follows the crowd anchor, fights and can die, or a free character waiting
/// to be recruited. Movement and states are in Player.cpp, contacts, fights and
/// death in PlayerContacts.cpp.
class Player : public engine::Behaviour {
 public:
  // Shared by all characters, so a listener has to use the argument to tell whose end is being
  // reported.
  static engine::Event<Player*>& OnDie() { return engine::WorldEvent<Player*>("Player::OnDie"); }

  static constexpr int kTeamLayer = 10;
  static constexpr int kFreeLayer = 8;

  // While set, a living team member skips its states and runs to finish.
  bool finishGame = false;
  engine::Ref<Finish> finish;
  engine::Ref<engine::Rigidbody> playerRB;
  // SetRagdoll links these bones into a chain that starts at hipsJ. Without hipsJ there is no
  // ragdoll; another unset bone just drops its links.
  engine::Ref<engine::GameObject> hipsJ, leftUpLegJ, leftLegJ, leftToeFootJ, rightUpLegJ, rightLegJ, rightToeFootJ,
      spine2J, leftArmJ, leftForeArmJ, leftHandJ, headJ, rightArmJ, rightForeArmJ, rightHandJ;
  // Scales the shove on this character's own hips at death, while enemyForceImpulse scales the one
  // given to a beaten opponent.
  float playerForceImpulse = 0;
  float enemyForceImpulse = 0;
  engine::Ref<engine::Transform> moveCrowd;
  engine::Ref<engine::Animator> characterAnimator;
  // Shown in place of the body parts during the first two seconds of a voltage death.
  engine::Ref<engine::GameObject> skeletonVoltage;
  std::vector<engine::Ref<engine::GameObject>> body;
  CharacterType _characterType = CharacterType::none;
  engine::Ref<PlayerCollider> playerCollider;
  engine::Ref<CharacterPower> characterPower;
  engine::Ref<CharacterHealth> characterHealth;
  engine::Ref<EffectController> effectController;
  engine::Ref<EffectController> joinEffect;
  engine::Ref<EffectController> pickUpEffect;
  // Absent from Fields: Awake takes it from the parent's Crew, and may leave it unset.
  engine::Ref<MobileInputHandler> mobileInputHandler;
  engine::Ref<CrowdMoveController> crowdMoveController;
  engine::Ref<engine::Collider> playerColl;
  engine::Ref<engine::Transform> leftHand, rightHand;
  CharacterState _characterState = CharacterState::None;
  // The opponent being fought, whereas targetMove is the one being approached; starting a fight
  // makes them the same.
  engine::Ref<TeamOpponent> enemy;
  engine::Ref<TeamOpponent> targetMove;
  bool hasKey = false;
  // RangeFromCrowd overwrites this with 8 or 4, so a configured value lasts only until the first
  // catch-up.
  float speedMove = 4;
  float speedRotate = 5;
  std::string run = "Run", run1 = "Run1", run2 = "Run2", idle = "Idle", punch = "Punch", sword1 = "Sword1",
              sword2 = "Sword2", rejected = "Rejected";
  engine::RoutineHandle disableMoveRoutine;
  engine::Vec3 newDir{0, 0, 0};
  engine::Vec3 _currentDirection{0, 0, 0};
  float b = 0;
  float distanceToAttack = 1.5f;
  engine::Vec3 lastPos{0, 0, 0};
  // Must be configured for the first stage: at the default 0 no distance counts as near enough,
  // and a member that is not fighting would be released.
  float distanceToUnrecruit = 0;
  engine::LayerMask enemyMask = engine::Physics::kAllLayers;

  CharacterState State() const { return _characterState; }
  void SetState(CharacterState state) { _characterState = state; }

  void SetMoveParametres();
  void DisableMove();
  void SetTargetOnTheSecondStage(TeamOpponent* target);

  void JoinToPlayerTeam();
  void Die(bool immediately);
  void SetRagdoll(bool state);
  /// One blow on the enemy being fought; called by the attack animation.
  void HitEnemy();

  bool HandleMessage(std::string_view method) override;
  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void UpdateRotate(const engine::Transform& target);
  void UpdateMove(const engine::Transform& target);
  void RangeFromCrowd();
  void StopContactWithPlayerTeam();
  void GoToFinish();
  void ChangeStateAfterAttack();
  bool TryToFindEnemy();
  bool CanFight();
  void StartFight();
  void Attack();
  void IgnoreBackWall(bool ignore);
  bool IsBackWallIgnored() const;
  bool IsFirstStage() const;
  void SetConstraints(engine::RigidbodyConstraints constraints);
  void PlayAnimation(const std::string& state);

  void DestroyPlayer(float delayTime);
  void ContactWithEnemy(TeamOpponent* enemyContact);
  void ContactWithTrap();
  void ContactWithVoltageTrap();
  void ContactWithCage();
  void ContactWithKey(IKeyPickup* key);
  void ContactWithPowerUp(IPowerUpPickup* powerUp);
  void ContactWithBullet(engine::GameObject* bullet);
  void ContactWithWeapon(IWeaponPickup* weapon);
  void StopContactWithEnemy(TeamOpponent* enemy);
  engine::Routine VoltageDeath();

  bool died_ = false;  // dead or caged: the end of this character has been told
};
