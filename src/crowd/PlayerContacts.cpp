// Player: what happens to a crowd character from outside — contacts, fights,
// joining the team, and death with its ragdoll.
#include "character/RagdollRest.h"
#include "crowd/IKeyPickup.h"
#include "crowd/IPowerUpPickup.h"
#include "crowd/IWeaponPickup.h"
#include "crowd/MobileInputHandler.h"
#include "crowd/Player.h"
#include "crowd/TeamOpponent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Log.h"
#include "game/GameData.h"
#include "game/GameSounds.h"

using engine::RigidbodyConstraints;

namespace {
constexpr float kRagdollBoxSize = 0.2f;
// Counted from the start of Die, so it has to outlast kVoltageShowTime: after an electric death 6
// - 2 leaves about 4 seconds of ragdoll before the object goes.
constexpr float kDestroyDelay = 6.0f;
constexpr float kVoltageShowTime = 2.0f;
}  // namespace

bool Player::HandleMessage(std::string_view method) {
  if (method != "HitEnemy") return false;
  HitEnemy();
  return true;
}

// Needs a non-null contact. The opponent is stored before the alive checks, so even a dead one
// becomes enemy and targetMove, but only a living pair enters the Attack state. A character
// already attacking keeps its first opponent.
void Player::ContactWithEnemy(TeamOpponent* enemyContact) {
  if (!IsFirstStage() || _characterState == CharacterState::Attack) return;
  enemy = enemyContact;
  targetMove = enemyContact;
  if (!enemyContact->IsAlive() || !characterHealth || !characterHealth->isAlive) return;
  _characterState = CharacterState::Attack;
  if (playerRB) playerRB->SetVelocity({0, 0, 0});
  // Y position and Y rotation stay free: the fighter cannot be shoved along the ground or tipped
  // over, but it can still drop and turn.
  SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
                 RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
  IgnoreBackWall(true);
  Attack();
}

void Player::StopContactWithEnemy(TeamOpponent*) {}

void Player::HitEnemy() {
  TeamOpponent* opponent = enemy.Get();
  if (!opponent || !opponent->IsAlive()) return;
  // An enemy that has not picked anyone falls to the first blow.
  if (!opponent->Target()) opponent->Health()->currentHealth = 0;
  // Health() cannot be null here, because IsAlive above is false without one. Without
  // characterPower the blow deals 0.
  opponent->Health()->TakeDamage(characterPower ? characterPower->damage : 0);
  GameSounds::Play(GameSound::Punch, GetTransform().Position());
  if (effectController) effectController->SpawnEffect();
}

// Clearing isAlive before Die does not stop Die from running, since Die guards on died_ and not on
// isAlive.
void Player::ContactWithTrap() {
  if (!characterHealth || !characterHealth->isAlive) return;
  GameSounds::Play(GameSound::TrapHit, GetTransform().Position());
  characterHealth->isAlive = false;
  Die(true);
}

// Differs from the plain trap in passing false, which makes Die play the skeleton phase before the
// ragdoll.
void Player::ContactWithVoltageTrap() {
  if (!characterHealth || !characterHealth->isAlive) return;
  GameSounds::Play(GameSound::Voltage, GetTransform().Position());
  characterHealth->isAlive = false;
  Die(false);
}

// Ends the character without going through Die, so there is no ragdoll and no delayed removal of
// the object. Setting died_ here turns a later Die call, from a bullet for example, into a no-op.
void Player::ContactWithCage() {
  if (!characterHealth || !characterHealth->isAlive || died_) return;
  died_ = true;
  GameSounds::Play(GameSound::TrapHit, GetTransform().Position());
  characterHealth->isAlive = false;
  _characterState = CharacterState::Idle;
  PlayAnimation(rejected);
  if (playerColl) playerColl->SetEnabled(false);
  SetConstraints(RigidbodyConstraints::FreezeAll);
  engine::Destroy(this);  // the caged character stays, playing "Rejected"
  // Listeners receive a Player whose destruction has already been requested, so they should not
  // keep the pointer.
  OnDie().Invoke(this);
  engine::Log::Debug("DIE");
}

// No alive check is needed: the bullet is used up either way, and Die ignores a character that is
// already dead.
void Player::ContactWithBullet(engine::GameObject* bullet) {
  engine::Destroy(bullet);
  Die(true);
}

void Player::ContactWithKey(IKeyPickup* key) {
  engine::Haptics::Play(engine::ImpactKind::Rigid);
  GameSounds::Play(GameSound::Key, GetTransform().Position());
  key->TakeKey(moveCrowd.Get(), &GetTransform());
}

void Player::ContactWithPowerUp(IPowerUpPickup* powerUp) {
  engine::Haptics::Play(engine::ImpactKind::Rigid);
  GameSounds::Play(GameSound::PickUp, GetTransform().Position());
  if (pickUpEffect) pickUpEffect->SpawnEffect();
  powerUp->PickUpCard();
}

// Fills the right hand first, then the left with the opposite Y angle. With both hands full it
// returns before touching the pickup, so no sound plays and no damage is added.
void Player::ContactWithWeapon(IWeaponPickup* weapon) {
  if (!characterPower) return;
  if (characterPower->hasFirstWeapon && characterPower->hasSecondWeapon) return;
  // Read once before the flags change, because hand, angle, run animation and flag must all follow
  // the same choice.
  const bool second = characterPower->hasFirstWeapon;
  engine::Haptics::Play(engine::ImpactKind::Rigid);
  GameSounds::Play(GameSound::Weapon, GetTransform().Position());
  if (pickUpEffect) pickUpEffect->SpawnEffect();
  weapon->TakeWeapon(second ? leftHand.Get() : rightHand.Get(),
                     second ? engine::Vec3{0, 90, 0} : engine::Vec3{0, -90, 0});
  // Only a moving character switches its run animation; in another state the current animation is
  // left to play on.
  if (_characterState == CharacterState::Move) PlayAnimation(second ? run2 : run1);
  if (second) {
    characterPower->hasSecondWeapon = true;
  } else {
    characterPower->hasFirstWeapon = true;
  }
  characterPower->AddDamage();
}

void Player::JoinToPlayerTeam() {
  if (!characterHealth || !characterHealth->isAlive) return;
  engine::Haptics::Play(engine::ImpactKind::Medium);
  GameSounds::Play(GameSound::JoinTeam, GetTransform().Position());
  if (joinEffect) joinEffect->SpawnEffect();
  // Replaces the previous constraints: only tipping stays frozen, so the new member can move on
  // every axis and turn about Y.
  SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
  _characterType = CharacterType::playerTeam;
  GetGameObject().SetLayer(kTeamLayer);
  GetGameObject().SetTag("Untagged");
  if (playerRB) playerRB->SetKinematic(false);
  SetMoveParametres();
}

// Both kinds of death share the delayed removal, the sound and the OnDie event. An immediate one
// becomes a ragdoll within this call, the other leaves that to VoltageDeath.
void Player::Die(bool immediately) {
  // Bullets, mines and blows still reach a dying character; only the first death counts.
  if (died_) return;
  died_ = true;
  if (characterHealth) characterHealth->isAlive = false;
  DestroyPlayer(kDestroyDelay);
  if (immediately) {
    if (playerColl) playerColl->SetEnabled(false);
    // The animator has to stop before the ragdoll starts, or both would drive the same bones.
    if (characterAnimator) characterAnimator->SetEnabled(false);
    SetRagdoll(true);
    // Must follow SetRagdoll, which gives the hips their body. Facing each other, with the
    // opponent's forward (0,0,1) and its own (0,0,-1), the difference is (0,0,2), a push away from
    // the opponent; with equal forwards it is zero.
    if (TeamOpponent* opponent = enemy.Get(); opponent && hipsJ) {
      if (auto* hips = hipsJ->GetComponent<engine::Rigidbody>()) {
        hips->AddForce(playerForceImpulse * (opponent->GetTransform().Forward() - GetTransform().Forward()),
                       engine::ForceMode::Impulse);
      }
    }
    if (playerCollider) playerCollider->SetEnabled(false);
  } else {
    StartRoutine(VoltageDeath());
  }
  engine::Haptics::Play(engine::ImpactKind::Heavy);
  GameSounds::Play(GameSound::MemberDeath, GetTransform().Position());
  // After an electric death this is raised about two seconds before the ragdoll appears.
  OnDie().Invoke(this);
}

void Player::DestroyPlayer(float delayTime) { engine::Destroy(&GetGameObject(), delayTime); }

// Swaps the body parts for the skeleton and freezes the character, then after the wait undoes both
// and starts the ragdoll. The object must outlive the wait, which the longer kDestroyDelay allows
// for.
engine::Routine Player::VoltageDeath() {
  if (skeletonVoltage) skeletonVoltage->SetActive(true);
  SetConstraints(RigidbodyConstraints::FreezeAll);
  for (const auto& part : body) {
    if (part) part->SetActive(false);
  }
  if (playerCollider) playerCollider->SetEnabled(false);
  if (characterAnimator) characterAnimator->SetEnabled(false);
  co_await engine::WaitForSeconds(kVoltageShowTime);
  SetConstraints(RigidbodyConstraints::None);
  if (skeletonVoltage) skeletonVoltage->SetActive(false);
  for (const auto& part : body) {
    if (part) part->SetActive(true);
  }
  SetRagdoll(true);
}

// Builds the ragdoll from nothing and cannot take it down: false does nothing. A second call would
// add the components again; the died_ guard in Die keeps its two paths from doing so.
void Player::SetRagdoll(bool state) {
  if (!state || !hipsJ) return;
  hipsJ->AddComponent<engine::Rigidbody>();
  hipsJ->AddComponent<engine::BoxCollider>()->SetSize({kRagdollBoxSize, kRagdollBoxSize, kRagdollBoxSize});
  // Each bone hangs from the bone named beside it; its joint brings it a body of its own.
  const std::pair<engine::Ref<engine::GameObject>*, engine::Ref<engine::GameObject>*> links[] = {
      {&spine2J, &hipsJ},           {&headJ, &spine2J},
      {&leftUpLegJ, &hipsJ},        {&leftLegJ, &leftUpLegJ},
      {&leftToeFootJ, &leftLegJ},   {&rightUpLegJ, &hipsJ},
      {&rightLegJ, &rightUpLegJ},   {&rightToeFootJ, &rightLegJ},
      {&leftArmJ, &spine2J},        {&leftForeArmJ, &leftArmJ},
      {&leftHandJ, &leftForeArmJ},  {&rightArmJ, &spine2J},
      {&rightForeArmJ, &rightArmJ}, {&rightHandJ, &rightForeArmJ},
  };
  // The order of the table matters: a parent must come before its children, because its body is
  // looked up as the child is joined. So spine2J precedes headJ and both arms, and the hips got
  // their body above.
  for (const auto& [bone, parent] : links) {
    if (!*bone || !*parent) continue;
    auto* joint = (*bone)->AddComponent<engine::CharacterJoint>();
    joint->SetConnectedBody((*parent)->GetComponent<engine::Rigidbody>());
    (*bone)->AddComponent<engine::BoxCollider>()->SetSize({kRagdollBoxSize, kRagdollBoxSize, kRagdollBoxSize});
  }
  RagdollRest::Watch(*hipsJ, playerRB.Get());
}
