/*
 * Drives a crowd character through its states frame by frame. Update acts for living team members:
 * Idle waits for the input's go flag, Move runs to targetMove or else follows moveCrowd, and
 * Attack faces enemy until it dies. The stage decides how opponents are found: in the first by
 * touch or by TryToFindEnemy, in the second through SetTargetOnTheSecondStage. Awake has to run
 * before OnEnable, because it finds the input handler whose drag-end event OnEnable subscribes to.
 */
#include "crowd/Player.h"

#include "crowd/Crew.h"
#include "crowd/CrowdMoveController.h"
#include "crowd/Finish.h"
#include "crowd/MobileInputHandler.h"
#include "crowd/TeamOpponent.h"
#include "engine/core/Time.h"
#include "engine/object/ComponentRegistry.h"
#include "game/GameData.h"

THRONG_COMPONENT(Player, Player);

using engine::RigidbodyConstraints;

namespace {
constexpr RigidbodyConstraints kUprightRun =
    RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
}  // namespace

void Player::Fields(engine::FieldVisitor& f) {
  f("playerRB", playerRB)("hipsJ", hipsJ)("leftUpLegJ", leftUpLegJ)("leftLegJ", leftLegJ)("leftToeFootJ", leftToeFootJ);
  f("rightUpLegJ", rightUpLegJ)("rightLegJ", rightLegJ)("rightToeFootJ", rightToeFootJ)("spine2J", spine2J);
  f("leftArmJ", leftArmJ)("leftForeArmJ", leftForeArmJ)("leftHandJ", leftHandJ)("headJ", headJ)("rightArmJ", rightArmJ);
  f("rightForeArmJ", rightForeArmJ)("rightHandJ", rightHandJ)("playerForceImpulse", playerForceImpulse);
  f("enemyForceImpulse", enemyForceImpulse)("moveCrowd", moveCrowd)("characterAnimator", characterAnimator);
  f("skeletonVoltage", skeletonVoltage)("body", body)("_characterType", _characterType)("playerCollider",
                                                                                        playerCollider);
  f("characterPower", characterPower)("characterHealth", characterHealth)("effectController", effectController);
  f("joinEffect", joinEffect)("pickUpEffect", pickUpEffect)("playerColl", playerColl)("leftHand", leftHand);
  f("rightHand", rightHand)("_characterState", _characterState)("speedMove", speedMove)("speedRotate", speedRotate);
  f("run", run)("run1", run1)("run2", run2)("idle", idle)("punch", punch)("sword1", sword1)("sword2", sword2);
  f("rejected", rejected)("distanceToAttack", distanceToAttack)("distanceToUnrecruit", distanceToUnrecruit);
  f("enemyMask", enemyMask);
}

void Player::Awake() {
  finish = engine::FindObjectOfType<Finish>();
  engine::Transform* parent = GetTransform().Parent();
  // The input handler is reached through a Crew on the direct parent. With no such parent it is
  // not filled in here, and the movement controller, which sits on the handler's object, depends
  // on it in turn.
  Crew* crew = parent ? parent->GetGameObject().GetComponent<Crew>() : nullptr;
  if (crew) mobileInputHandler = crew->_mobileInputHandler;
  if (mobileInputHandler) crowdMoveController = mobileInputHandler->GetComponent<CrowdMoveController>();
  if (crew) crew->SetPlayersTargetPoint();
  PlayAnimation(idle);
  if (characterAnimator) characterAnimator->SetEnabled(true);
  if (_characterType == CharacterType::playerTeam) GetGameObject().SetLayer(kTeamLayer);
  SetConstraints(kUprightRun);
}

void Player::OnEnable() {
  if (mobileInputHandler) WhileEnabled(mobileInputHandler->OnDraggingEnd.Subscribe(this, &Player::DisableMove));
  if (playerCollider) {
    WhileEnabled(playerCollider->OnCollideEnemy.Subscribe(this, &Player::ContactWithEnemy));
    WhileEnabled(playerCollider->OnCollideWeapon.Subscribe(this, &Player::ContactWithWeapon));
    WhileEnabled(playerCollider->OnCollideKey.Subscribe(this, &Player::ContactWithKey));
    WhileEnabled(playerCollider->OnCollidePowerUp.Subscribe(this, &Player::ContactWithPowerUp));
    WhileEnabled(playerCollider->OnCollideTrap.Subscribe(this, &Player::ContactWithTrap));
    WhileEnabled(playerCollider->OnCollideVoltageTrap.Subscribe(this, &Player::ContactWithVoltageTrap));
    WhileEnabled(playerCollider->OnCollideCage.Subscribe(this, &Player::ContactWithCage));
    WhileEnabled(playerCollider->OnCollideBullet.Subscribe(this, &Player::ContactWithBullet));
    WhileEnabled(playerCollider->OnEnemyExit.Subscribe(this, &Player::StopContactWithEnemy));
  }
  if (characterHealth) WhileEnabled(characterHealth->OnDie.Subscribe(this, &Player::Die));
}

bool Player::IsFirstStage() const {
  GameData* data = GameData::Instance();
  return data->_gameStage == GameStage::stage1;
}

void Player::SetConstraints(RigidbodyConstraints constraints) {
  if (playerRB) playerRB->SetConstraints(constraints);
}

void Player::PlayAnimation(const std::string& state) {
  if (characterAnimator) characterAnimator->Play(state);
}

void Player::IgnoreBackWall(bool ignore) {
  if (mobileInputHandler && mobileInputHandler->backWall && playerColl) {
    engine::Physics::IgnoreCollision(*mobileInputHandler->backWall, *playerColl, ignore);
  }
}

// The ignored collision pair doubles as a flag that this character left the crowd for a fight.
// RangeFromCrowd reads it to tell whether there is still a gap to close.
bool Player::IsBackWallIgnored() const {
  return mobileInputHandler && mobileInputHandler->backWall && playerColl &&
         engine::Physics::GetIgnoreCollision(*mobileInputHandler->backWall, *playerColl);
}

void Player::Update() {
  if (_characterType != CharacterType::playerTeam || !characterHealth || !characterHealth->isAlive) return;
  // The run to the finish overrides the states below. The constraints are reset first because a
  // fight may have left the position frozen.
  if (finishGame) {
    SetConstraints(kUprightRun);
    GoToFinish();
    return;
  }
  StopContactWithPlayerTeam();
  const bool firstStage = IsFirstStage();

  if (_characterState == CharacterState::Idle) {
    // Idle ends when the go flag rises above zero. The code then falls through to the Move branch,
    // so the first step is taken in this same frame.
    if (!mobileInputHandler || !(mobileInputHandler->_currentDirection.y > 0)) return;
    _characterState = CharacterState::Move;
    SetMoveParametres();
  }

  if (_characterState == CharacterState::Attack) {
    TeamOpponent* opponent = enemy.Get();
    if (!opponent) {
      // The enemy went without dying here (removed by something else): in the
      // first stage the fight is over as if it had died; in the second the
      // team manager deals the next opponent.
      if (firstStage) {
        SetConstraints(kUprightRun);
        enemy = nullptr;
        targetMove = nullptr;
        ChangeStateAfterAttack();
      }
      return;
    }
    // While the opponent lives, the character keeps turning towards it, and its velocity is
    // cleared again on each frame so that a push cannot build up into drift.
    if (opponent->IsAlive()) {
      UpdateRotate(opponent->GetTransform());
      if (playerRB) playerRB->SetVelocity({0, 0, 0});
      IgnoreBackWall(true);
      return;
    }
    SetConstraints(kUprightRun);
    if (engine::Rigidbody* hips = opponent->HipsBody()) {
      // The push points away from this character and is not normalized, so it grows with distance:
      // at 1.5 units apart it is 1.5 times enemyForceImpulse.
      hips->AddForce(enemyForceImpulse * (opponent->GetTransform().Position() - GetTransform().Position()),
                     engine::ForceMode::Impulse);
    }
    if (firstStage) {
      enemy = nullptr;
      targetMove = nullptr;
      ChangeStateAfterAttack();
    }
    return;
  }

  if (_characterState == CharacterState::Move) {
    if (TeamOpponent* target = targetMove.Get()) {
      if (target->IsAlive()) {
        // Distance opens a fight only in the second stage; in the first, the touch reported to
        // ContactWithEnemy does.
        if (!firstStage && CanFight()) StartFight();
        UpdateRotate(target->GetTransform());
        UpdateMove(target->GetTransform());
        return;
      }
      // In the second stage a character whose target has died waits for its next assignment. In
      // the first it goes back to following the crowd below.
      if (!firstStage) return;
      _characterState = CharacterState::Move;
      SetConstraints(kUprightRun);
    } else {
      if (!firstStage) return;
      RangeFromCrowd();
    }
    // Facing and travel have separate guides: the arrow gives the heading, while moveCrowd gives
    // the place to run to.
    if (mobileInputHandler && mobileInputHandler->arrow) UpdateRotate(*mobileInputHandler->arrow);
    if (moveCrowd) UpdateMove(*moveCrowd);
  }
}

// Turns by a share of the remaining signed angle, so the turn slows as it nears the target. With
// speedRotate 5 and a frame of 0.02 s, an error of 90 degrees shrinks by 90 * 0.02 * 5 = 9
// degrees.
void Player::UpdateRotate(const engine::Transform& target) {
  engine::Transform& self = GetTransform();
  const float a = engine::SignedAngle(target.Position() - self.Position(), self.Forward(), engine::kUp);
  b = a;
  _currentDirection = {a, 1, 0};
  self.SetRotation(self.Rotation() * engine::AngleAxis(-(a * engine::Time::DeltaTime() * speedRotate), engine::kUp));
}

// The direction is normalized with its height included, and the height is then dropped. A
// direction of (0.6, 0.8, 0) at speedMove 4 therefore gives 2.4 along x.
void Player::UpdateMove(const engine::Transform& target) {
  const engine::Vec3 d = engine::Normalized(target.Position() - GetTransform().Position());
  if (playerRB) playerRB->SetVelocity({d.x * speedMove, 0, d.z * speedMove});
}

// Closes the gap after a fight. At one unit or more from moveCrowd the character hurries at speed
// 8; nearer than that it drops to 4 and collides with the back wall again, which ends the
// catch-up.
void Player::RangeFromCrowd() {
  if (!IsBackWallIgnored() || !moveCrowd) return;
  if (glm::distance(GetTransform().Position(), moveCrowd->Position()) >= 1.0f) {
    speedMove = 8;
  } else {
    speedMove = 4;
    IgnoreBackWall(false);
  }
}

// Releases a first-stage straggler. A character that is not fighting and is at least
// distanceToUnrecruit from moveCrowd is frozen, moved to the free layer and taken off the Crew.
// Its type becomes none, which makes Update return early from the next frame on.
void Player::StopContactWithPlayerTeam() {
  if (!IsFirstStage() || !moveCrowd) return;
  if (glm::distance(GetTransform().Position(), moveCrowd->Position()) < distanceToUnrecruit ||
      _characterState == CharacterState::Attack) {
    return;
  }
  SetConstraints(RigidbodyConstraints::FreezeAll);
  _characterType = CharacterType::none;
  if (characterAnimator) characterAnimator->SetTrigger(idle);
  GetGameObject().SetLayer(kFreeLayer);
  Crew::Instance()->RemovePlayer(this);
}

// Runs when a drag ends and when a first-stage fight leaves no steering. An enemy close ahead
// takes priority; the character stops and idles only if none can be claimed.
void Player::DisableMove() {
  if (_characterType != CharacterType::playerTeam || _characterState == CharacterState::Attack || !IsFirstStage())
    return;
  if (TryToFindEnemy()) return;
  _characterState = CharacterState::Idle;
  if (playerRB) playerRB->SetVelocity({0, 0, 0});
  PlayAnimation(idle);
  SetConstraints(RigidbodyConstraints::FreezeRotation);
}

// Sweeps a sphere of radius 2 forward over 2 units and considers the single hit it gets back. An
// opponent that refuses ClaimForFight counts as nobody found, so targetMove stays as it was.
bool Player::TryToFindEnemy() {
  engine::RaycastHit hit;
  engine::Transform& self = GetTransform();
  if (!engine::Physics::SphereCast(self.Position(), 2.0f, self.Forward(), hit, 2.0f,
                                   engine::Physics::kDefaultRaycastLayers)) {
    return false;
  }
  TeamOpponent* found = hit.collider ? hit.collider->GetGameObject().GetComponent<TeamOpponent>() : nullptr;
  if (!found || !found->ClaimForFight()) return false;
  targetMove = found;
  IgnoreBackWall(true);
  return true;
}

void Player::ChangeStateAfterAttack() {
  // An angle of exactly zero is what the end of a drag leaves behind, so it is read as no
  // steering.
  if (mobileInputHandler && mobileInputHandler->HorizontalAxis() == 0.0f) {
    // The state has to leave Attack before this call, because DisableMove returns at once for a
    // fighting character.
    _characterState = CharacterState::Idle;
    DisableMove();
  } else {
    _characterState = CharacterState::Move;
    SetMoveParametres();
  }
}

bool Player::CanFight() {
  TeamOpponent* target = targetMove.Get();
  return target && glm::distance(GetTransform().Position(), target->GetTransform().Position()) <= distanceToAttack;
}

void Player::StartFight() {
  _characterState = CharacterState::Attack;
  enemy = targetMove;
  if (playerRB) playerRB->SetVelocity({0, 0, 0});
  // Rotation about the vertical axis stays free so that the character can keep facing its
  // opponent.
  SetConstraints(RigidbodyConstraints::FreezePosition | RigidbodyConstraints::FreezeRotationX |
                 RigidbodyConstraints::FreezeRotationZ);
  Attack();
}

// Assigns an opponent and decides at once between striking and running. Within distanceToAttack,
// 1.5 by default and inclusive, the attack starts here; further away the character runs, and
// Update calls StartFight on arrival. A null target counts as out of reach.
void Player::SetTargetOnTheSecondStage(TeamOpponent* target) {
  targetMove = target;
  if (CanFight()) {
    _characterState = CharacterState::Attack;
    enemy = targetMove;
    Attack();
  } else {
    _characterState = CharacterState::Move;
    // A previous fight may have frozen the position, which would hold the runner in place.
    SetConstraints(kUprightRun);
    SetMoveParametres();
  }
}

void Player::GoToFinish() {
  if (!finish) return;
  UpdateMove(finish->GetTransform());
  UpdateRotate(finish->GetTransform());
}

// Enters Move and picks the run clip by weapon, the second one taking precedence: with both flags
// set, run2 plays. Free characters and fighters are left untouched, so callers must set the type
// and leave Attack first.
void Player::SetMoveParametres() {
  if (_characterType == CharacterType::none || _characterState == CharacterState::Attack) return;
  _characterState = CharacterState::Move;
  const bool second = characterPower && characterPower->hasSecondWeapon;
  const bool first = characterPower && characterPower->hasFirstWeapon;
  PlayAnimation(second ? run2 : first ? run1 : run);
}

// Only starts a clip; the damage is dealt by HitEnemy. With the first weapon alone sword1 plays,
// and with none punch does.
void Player::Attack() {
  const bool second = characterPower && characterPower->hasSecondWeapon;
  const bool first = characterPower && characterPower->hasFirstWeapon;
  PlayAnimation(second ? sword2 : first ? sword1 : punch);
}
