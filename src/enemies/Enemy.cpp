/*
 * Drives an enemy through patrol, idle, run and attack. In the first stage the events of
 * AutoDamageController choose its target and state; outside it those events are ignored and the
 * TeamOpponent calls, such as StartFightWith and RunAt, take over. Update moves and turns it to
 * suit the state, touching a Player starts the attack, and the "HitPlayer" message lands each
 * blow. Two references carry the fight: playerTarget is the member it heads for, player the one it
 * is engaged with, and a set player blocks a new engagement by touch.
 */
#include "enemies/Enemy.h"

#include "character/RagdollRest.h"
#include "crowd/Player.h"
#include "crowd/PlayerCollider.h"
#include "engine/core/Time.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Log.h"
#include "game/GameData.h"
#include "game/GameSounds.h"

THRONG_COMPONENT(Enemy, Enemy);

using engine::RigidbodyConstraints;

namespace {
constexpr float kRunSpeed = 2.0f;
constexpr float kAttackReach = 3.0f;
constexpr float kRootRemovalDelay = 2.0f;
// Free to move and to turn about Y, but not to tip over.
constexpr RigidbodyConstraints kUpright = RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
}  // namespace

void Enemy::Fields(engine::FieldVisitor& f) {
  f("enemyState", enemyState)("enemyAnimator", enemyAnimator)("typeOfIdle", typeOfIdle)("joints", joints);
  f("enemyRigidbody", enemyRigidbody)("characterPower", characterPower)("characterHealth", characterHealth);
  f("effectController", effectController)("collider", collider)("_autoDamageController", _autoDamageController);
  f("Hips", Hips)("triggerCollider", triggerCollider)("patrol", patrol)("idle", idle)("idleStay", idleStay);
  f("idleRotate", idleRotate)("run", run)("attack", attack)("path", path)("endOfPath", endOfPath)("speed", speed);
  f("distanceTravelled", distanceTravelled)("isFreeToFight", isFreeToFight)("alert", alert)("enemyVision", enemyVision);
}

bool Enemy::IsFirstStage() const { return GameData::Instance()->_gameStage == GameStage::stage1; }

void Enemy::OnEnable() {
  if (_autoDamageController) {
    WhileEnabled(_autoDamageController->OnSwitchTargeting.Subscribe(this, &Enemy::FollowCharacter));
    // On acquiring a member the controller raises OnRun before OnSwitchTargeting(true), so
    // playerTarget is already set when FollowCharacter starts the run animation.
    WhileEnabled(_autoDamageController->OnRun.Subscribe(this, &Enemy::SetPlayerTarget));
  }
  if (characterHealth) WhileEnabled(characterHealth->OnDie.Subscribe(this, &Enemy::Die));
}

void Enemy::Start() {
  playerId = 0;
  startRotation = GetTransform().Rotation();
  // Has to precede the idle animation below. It overwrites the authored idle name, and a type
  // other than stay selects idleRotate.
  idle = typeOfIdle != TypeOfIdle::stay ? idleRotate : idleStay;
  SetRagdoll(false);
  if (enemyAnimator) enemyAnimator->SetEnabled(true);
  startPos = GetTransform().Position();
  if (path) pathUpdated_ = path->PathUpdated.Subscribe(this, &Enemy::OnPathChanged);
  if (enemyState == EnemyState::patrol) PlayAnimatiom(patrol);
  if (enemyState == EnemyState::idle) PlayAnimatiom(idle);
}

void Enemy::Update() {
  if (!characterHealth || !characterHealth->isAlive) return;
  if (enemyState != EnemyState::attack) {
    Patrol();
    Run();
  }
  // Patrol is left out because its rotation comes from the path.
  if (enemyState != EnemyState::patrol && characterHealth->isAlive) Rotate();
}

// Advances by distance, not by point: at speed 3 a frame of 0.02 s adds 0.06. The distance keeps
// growing past the end of the path, where endOfPath decides what position it maps to.
void Enemy::Patrol() {
  engine::Transform* mover = Mover();
  if (enemyState != EnemyState::patrol || !path || !mover) return;
  distanceTravelled += speed * engine::Time::DeltaTime();
  mover->SetPositionAndRotation(path->GetPointAtDistance(distanceTravelled, endOfPath),
                                path->GetRotationAtDistance(distanceTravelled, endOfPath));
}

void Enemy::Run() {
  Player* target = playerTarget.Get();
  if (enemyState != EnemyState::run || !target || !enemyRigidbody) return;
  // Normalizing makes the speed independent of distance: an offset of (3,0,4) gives (0.6,0,0.8)
  // and a velocity of (1.2,0,1.6).
  const engine::Vec3 d = engine::Normalized(target->GetTransform().Position() - GetTransform().Position());
  enemyRigidbody->SetVelocity(kRunSpeed * d);
}

// The direction is measured from this object's own transform, but the result is applied to
// Mover(), the transform Patrol moves too. Without a target the rotation stays as it is.
void Enemy::Rotate() {
  Player* target = playerTarget.Get();
  engine::Transform* mover = Mover();
  if (!target || !mover) return;
  const engine::Vec3 d = engine::Normalized(target->GetTransform().Position() - GetTransform().Position());
  newDir = engine::RotateTowards(GetTransform().Forward(), 0.5f * d, 10.0f, 1.0f);
  mover->SetRotation(engine::LookRotation(newDir));
}

void Enemy::SetPlayerTarget(Player* character) {
  if (!IsFirstStage()) return;
  engine::Log::Debug("Set");
  // From here on ClaimForFight refuses this enemy.
  isFreeToFight = false;
  playerTarget = character;
  if (enemyRigidbody) {
    // With Y frozen, the velocity set in Run cannot lift or sink the enemy when the target stands
    // at another height.
    enemyRigidbody->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX |
                                   RigidbodyConstraints::FreezeRotationZ);
  }
  enemyState = EnemyState::run;
}

// True starts the run unless a fight is already on. False means the sighted member was lost: the
// enemy then fights a member still within reach, or drops its targets and goes idle.
void Enemy::FollowCharacter(bool a) {
  if (!IsFirstStage()) return;
  if (a) {
    if (enemyState == EnemyState::attack || player) return;
    enemyState = EnemyState::run;
    if (enemyAnimator) enemyAnimator->SetTrigger("Run");
    return;
  }
  // Takes the first member in list order within kAttackReach, which need not be the nearest.
  Player* close = nullptr;
  if (_autoDamageController) {
    for (const auto& member : _autoDamageController->_enemyTeam()) {
      if (CheckDistance(member.Get())) {
        close = member.Get();
        break;
      }
    }
  }
  if (close) {
    enemyState = EnemyState::attack;
    PlayAnimatiom(attack);
    player = close;
    playerTarget = close;
  } else {
    enemyState = EnemyState::idle;
    PlayAnimatiom(idle);
    player = nullptr;
    playerTarget = nullptr;
    // Run no longer sets the velocity in the idle state, so the last one would otherwise carry the
    // body on.
    if (enemyRigidbody) enemyRigidbody->SetVelocity({0, 0, 0});
  }
}

// A distance of exactly 3 counts as within reach. Null gives false, so callers can pass an empty
// reference.
bool Enemy::CheckDistance(Player* character) const {
  return character && glm::distance(GetTransform().Position(), character->GetTransform().Position()) <= kAttackReach;
}

// Touching a Player stops the enemy even when it is already engaged, but only an unengaged one
// takes up the fight.
void Enemy::OnTriggerEnter(engine::Collider& other) {
  Player* touching = other.GetGameObject().GetComponent<Player>();
  if (!touching) return;
  if (enemyRigidbody) enemyRigidbody->SetVelocity({0, 0, 0});
  if (player) return;
  // In the first stage an enemy that has noticed nobody does not fight back when bumped into;
  // Player::HitEnemy fells such an enemy with one blow.
  if (IsFirstStage() && !playerTarget) return;
  enemyState = EnemyState::attack;
  PlayAnimatiom(attack);
  if (enemyRigidbody) {
    // Pins the enemy where it stands for the fight, leaving only the turn about Y.
    enemyRigidbody->SetConstraints(RigidbodyConstraints::FreezePosition | RigidbodyConstraints::FreezeRotationX |
                                   RigidbodyConstraints::FreezeRotationZ);
  }
  player = touching;
  playerTarget = touching;
}

// Hits the engaged player, not playerTarget, so a blow landing after the engagement was cleared
// does nothing.
void Enemy::HitPlayer() {
  Player* engaged = player.Get();
  if (!engaged) return;
  if (engaged->characterHealth && engaged->characterHealth->isAlive) {
    if (effectController) effectController->SpawnEffect();
    engaged->characterHealth->TakeDamage(characterPower ? characterPower->damage : 0);
    GameSounds::Play(GameSound::Punch, engaged->GetTransform().Position());
  } else if (IsFirstStage()) {
    engine::Log::Debug("2");
  }
}

bool Enemy::HandleMessage(std::string_view method) {
  if (method != "HitPlayer") return false;
  HitPlayer();
  return true;
}

// Acts only on an immediate death; with false the enemy is left untouched.
void Enemy::Die(bool immediately) {
  if (!immediately) return;
  if (enemyAnimator) enemyAnimator->SetEnabled(false);
  SetRagdoll(true);
  // The parent of the moved transform is removed, taking everything below it along, after 2
  // seconds in which the ragdoll can fall. Without a parent no removal is scheduled here.
  if (engine::Transform* mover = Mover(); mover && mover->Parent()) {
    engine::Destroy(&mover->Parent()->GetGameObject(), kRootRemovalDelay);
  }
  engine::Destroy(alert.Get());
  engine::Destroy(enemyVision.Get());
  if (collider) collider->SetEnabled(false);
  engine::Haptics::Play(engine::ImpactKind::Heavy);
  GameSounds::Play(GameSound::EnemyDeath, GetTransform().Position());
  OnDie().Invoke(this);
}

// Until the ragdoll starts the animated bones meet nothing (casts still find
// them), which keeps them out of the physics step.
void Enemy::SetRagdoll(bool state) {
  // The two settings run opposite ways: false makes a bone kinematic and without contacts, true
  // hands it to physics with contacts.
  const auto set = [state](engine::Rigidbody& body) {
    body.SetDetectCollisions(state);
    body.SetKinematic(!state);
  };
  for (const auto& joint : joints) {
    if (!joint) continue;
    if (auto* body = joint->GetComponent<engine::Rigidbody>()) set(*body);
  }
  // The hips carry no joint (they are the root of the chain), so they are
  // switched with the jointed bones or the ragdoll would hang from them in the air.
  if (Hips) set(*Hips);
  if (state && Hips) RagdollRest::Watch(Hips->GetGameObject(), enemyRigidbody.Get());
}

void Enemy::SetMovement() {
  enemyState = EnemyState::run;
  PlayAnimatiom(run);
}

Player* Enemy::Target() const { return playerTarget.Get(); }

// Tests and clears in one step, so of two callers only the first gets true.
bool Enemy::ClaimForFight() {
  if (!isFreeToFight) return false;
  isFreeToFight = false;
  return true;
}

void Enemy::HideVision() {
  if (enemyVision) enemyVision->SetActive(false);
}

void Enemy::StartFightWith(Player* target) {
  if (enemyRigidbody) enemyRigidbody->SetConstraints(kUpright);
  SetMovement();
  playerTarget = target;
}

// Clearing player lets OnTriggerEnter start the next fight, and kUpright lifts the position freeze
// of the last one, which would hold the enemy against the velocity from Run.
void Enemy::RunAt(Player* target) {
  enemyState = EnemyState::run;
  if (enemyAnimator) enemyAnimator->Play("Run");
  player = nullptr;
  playerTarget = target;
  if (enemyRigidbody) enemyRigidbody->SetConstraints(kUpright);
}

void Enemy::Celebrate() {
  enemyState = EnemyState::idle;
  if (enemyAnimator) enemyAnimator->Play("FinalDance");
  // With both references empty, Rotate stops turning it and HitPlayer deals no more damage.
  player = nullptr;
  playerTarget = nullptr;
}

void Enemy::SetPaused(bool paused) {
  if (enemyAnimator) enemyAnimator->SetSpeed(paused ? 0.0f : 1.0f);
  if (enemyRigidbody) enemyRigidbody->SetConstraints(paused ? RigidbodyConstraints::FreezeAll : kUpright);
}

void Enemy::PlayAnimatiom(const std::string& animationName) {
  if (enemyAnimator) enemyAnimator->Play(animationName);
}

// The old distance may mean another place on the changed path, so it is measured again from where
// the enemy stands; otherwise the next Patrol step could make it jump.
void Enemy::OnPathChanged() {
  if (enemyState == EnemyState::patrol && path) {
    distanceTravelled = path->GetClosestDistanceAlongPath(GetTransform().Position());
  }
}

// Called by the PlayerCollider that touched this enemy; the event reaches that collider's own
// listeners, with this enemy as the opponent.
void Enemy::CharacterEntered(PlayerCollider& collider) { collider.OnCollideEnemy.Invoke(this); }

void Enemy::CharacterLeft(PlayerCollider& collider) { collider.OnEnemyExit.Invoke(this); }
