/*
 * Pushes enemies through patrol, spotting, chasing, attacking, idling and death, and checks their
 * state, motion and animation after each push. Characters, enemies and paths go into a level
 * template first; starting the level yields the live objects, which are then looked up by name, so
 * template values must be set before that. Several tests raise the sight events by hand or dispose
 * the sight controller to keep the enemy's own sensing out of the way, and disable members so that
 * they stay put. Event handlers are expected to act within the call, while animator states and
 * destruction are checked after a further step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/path/PathCreator.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Log.h"
#include "support/CrowdFixture.h"

namespace {

using engine::RigidbodyConstraints;

// Adds to the crowd fixture a shortcut for levels whose enemy is named "foe", plus the cleanup of
// the death event.
class EnemyTest : public testing_support::CrowdFixture {
 protected:
  // OnDie is static and outlives the test, and a handler added under this key captures a local
  // vector, so it has to go before the fixture does. Tests that added no handler take the same
  // path.
  void TearDown() override {
    Enemy::OnDie().Remove(this);
    CrowdFixture::TearDown();
  }
  // Call it after everything has been added to the template. The step runs before the lookup, so
  // tests begin with one frame already played, which the patrol distance below has to count.
  void Start() {
    StartLevel();
    Step();
    foe = LiveEnemy("foe");
  }
  // The enemy component sits on "Body", a child of "Mover". Patrolling and turning act on the
  // mover, while chasing moves the body through its rigidbody, so tests must pick the right one of
  // the two.
  engine::Transform& MoverOf(Enemy* enemy) { return *enemy->GetTransform().Parent(); }
  /// Places a member exactly, its body following the transform.
  void Put(Player* member, const engine::Vec3& position) {
    // Made kinematic before the move so that neither gravity nor contacts shift it afterwards. It
    // stays kinematic from then on.
    member->playerRB->SetKinematic(true);
    member->GetTransform().SetPosition(position);
  }
  // Null until Start() has run; it points at the live enemy, not the template one.
  Enemy* foe = nullptr;
};

TEST_F(EnemyTest, OnlyANonPatrollingEnemyTurnsToItsTarget) {
  AddCharacter("hero", CharacterType::playerTeam, {5, 0, -5});
  AddEnemy("foe", {0, 0, 0});
  Start();
  Player* hero = LivePlayer("hero");
  hero->SetEnabled(false);  // stays where it is
  struct Case {
    EnemyState state;
    bool turns;
  } cases[] = {{EnemyState::patrol, false}, {EnemyState::idle, true}};
  for (const Case& c : cases) {
    // Both cases share one enemy, so the rotation is reset to keep one case's turn from leaking
    // into the next.
    MoverOf(foe).SetRotation(engine::Identity());
    const engine::Vec3 moverAt = MoverOf(foe).Position();
    foe->enemyState = c.state;
    foe->playerTarget = hero;
    Step(5);
    const engine::Vec3 facing = MoverOf(foe).Forward();
    EXPECT_EQ(MoverOf(foe).Position(), moverAt) << static_cast<int>(c.state);  // no path: no patrol
    if (c.turns) {
      // The target lies 135 degrees away from the initial forward. A dot product above 0.99 means
      // the enemy faces it to within about 8 degrees after five steps.
      EXPECT_GT(glm::dot(facing, engine::Normalized(engine::Vec3{5, 0, -5})), 0.99f);
    } else {
      EXPECT_EQ(facing, engine::kForward);
    }
  }
}

TEST_F(EnemyTest, PatrolsItsPathUntilItSpotsAMemberThenRunsWhereItStood) {
  AddCharacter("hero", CharacterType::playerTeam, {0, 0, -6});  // behind, out of sight
  engine::GameObject* root = AddEnemy("foe", {0, 0, 0});
  engine::GameObject* route = World().CreateTemplateObject("Route", &levelTemplate->GetTransform());
  auto* path = route->AddComponent<engine::PathCreator>();
  path->SetBezierPath(engine::BezierPath({{0, 0, 0}, {0, 0, 20}, {0, 0, 40}}, false));
  Enemy* patroller = root->GetTransform().Find("Mover/Body")->GetGameObject().GetComponent<Enemy>();
  // This is the template's enemy: path and state set here are what the live one starts with. Later
  // checks use foe and livePath instead.
  patroller->path = path;
  patroller->enemyState = EnemyState::patrol;
  engine::LogCapture log;
  Start();
  Player* hero = LivePlayer("hero");
  hero->SetEnabled(false);  // stays in the team wherever it is put
  engine::PathCreator* livePath = Live("Route")->GetComponent<engine::PathCreator>();
  StepSeconds(1);
  // Start() has already played one frame, so one more second makes 61 frames: 5 * 61 / 60 is about
  // 5.08 units.
  EXPECT_NEAR(foe->distanceTravelled, 5 * (1 + 1 / 60.0f), 0.1f);  // 5 units a second
  const engine::Vec3 onPath = livePath->GetPointAtDistance(foe->distanceTravelled, foe->endOfPath);
  EXPECT_NEAR(glm::distance(MoverOf(foe).Position(), onPath), 0, 1e-4f);
  EXPECT_EQ(foe->enemyAnimator->CurrentStateName(), "Patrol");

  // Four units straight ahead of the enemy, which is walking along +z, so its own sight spots the
  // member without the event being raised by hand.
  Put(hero, foe->GetTransform().Position() + engine::Vec3{0, 0, 4});
  Step();
  ASSERT_EQ(foe->enemyState, EnemyState::run);
  EXPECT_EQ(foe->playerTarget.Get(), hero);
  EXPECT_FALSE(foe->isFreeToFight);
  EXPECT_EQ(log.Count("Set"), 1);
  // From here the chase moves the body alone; distance and mover must stay frozen while the
  // rigidbody carries the enemy forward.
  const float stoppedAt = foe->distanceTravelled;
  const engine::Vec3 moverAt = MoverOf(foe).Position();
  Step(20);
  EXPECT_EQ(foe->distanceTravelled, stoppedAt);
  EXPECT_EQ(MoverOf(foe).Position(), moverAt);
  EXPECT_EQ(foe->enemyAnimator->CurrentStateName(), "Run");
  const engine::Vec3 velocity = foe->enemyRigidbody->Velocity();
  // The vertical part is left out, so that falling or settling on the ground does not count as
  // running speed.
  EXPECT_NEAR(glm::length(engine::Vec3{velocity.x, 0, velocity.z}), 2.0f, 0.05f);
  EXPECT_GT(velocity.z, 1.9f);
}

TEST_F(EnemyTest, LosingItsTargetItAttacksTheFirstMemberInTeamOrderWithinThreeUnits) {
  AddCharacter("m0", CharacterType::playerTeam, {-2, 0, 0});
  AddCharacter("m1", CharacterType::playerTeam, {2, 0, 0});
  AddEnemy("foe", {0, 0, 20});
  Start();
  foe->_autoDamageController->Dispose();  // the test raises the loss itself
  Player* m0 = LivePlayer("m0");
  Player* m1 = LivePlayer("m1");
  m0->SetEnabled(false);  // members that do not fight back
  m1->SetEnabled(false);
  const engine::Vec3 at{0, 0, 20};
  struct Case {
    float m0Distance, m1Distance;
    Player* chosen;
  } cases[] = {
      {3.0f, 1.0f, m0},    // exactly 3 counts, and list order beats nearness
      {3.001f, 2.0f, m1},  // just too far
      {3.5f, 4.0f, nullptr},
  };
  for (const Case& c : cases) {
    foe->enemyState = EnemyState::run;
    foe->player = nullptr;
    // A stale target, so that the last case shows it being cleared and the first shows it being
    // replaced by m0.
    foe->playerTarget = m1;
    // Starts from a non-zero velocity; otherwise the check for a standstill in the case without a
    // choice would prove nothing.
    foe->enemyRigidbody->SetVelocity({0, 0, 1});
    foe->GetTransform().SetPosition(at);
    Put(m0, at + engine::Vec3{c.m0Distance, 0, 0});
    // The two members are offset along different axes, m0 to the side and m1 behind, so they do
    // not overlap however close the distances are.
    Put(m1, at + engine::Vec3{0, 0, -c.m1Distance});
    // The handler runs inside Invoke, so target and state are checked at once; the animator needs
    // the step further down to enter its new state.
    foe->_autoDamageController->OnSwitchTargeting.Invoke(false);
    EXPECT_EQ(foe->player.Get(), c.chosen) << c.m0Distance;
    EXPECT_EQ(foe->playerTarget.Get(), c.chosen) << c.m0Distance;
    EXPECT_EQ(foe->enemyState, c.chosen ? EnemyState::attack : EnemyState::idle) << c.m0Distance;
    if (!c.chosen) {
      EXPECT_EQ(foe->enemyRigidbody->Velocity(), engine::Vec3(0)) << c.m0Distance;
    }
    Step();
    EXPECT_EQ(foe->enemyAnimator->CurrentStateName(), c.chosen ? "Attack" : "IdleStay") << c.m0Distance;
  }
}

TEST_F(EnemyTest, SecondStageIgnoresItsOwnTargeting) {
  AddCharacter("hero", CharacterType::playerTeam, {0, 0, 0});
  AddEnemy("foe", {0, 0, 20});
  Start();
  gameData->SetGameStage2();
  // Capturing starts after the level has, so it covers just the three events raised below.
  engine::LogCapture log;
  AutoDamageController& sight = *foe->_autoDamageController;
  // The events are raised directly, with the member out at 20 units, so the outcome rests on the
  // handlers' own stage check and not on what the enemy can see.
  sight.OnRun.Invoke(LivePlayer("hero"));
  sight.OnSwitchTargeting.Invoke(true);
  sight.OnSwitchTargeting.Invoke(false);
  EXPECT_EQ(foe->enemyState, EnemyState::idle);
  EXPECT_FALSE(foe->playerTarget);
  EXPECT_FALSE(foe->player);
  EXPECT_TRUE(foe->isFreeToFight);
  EXPECT_EQ(log.Count("Set"), 0);
}

TEST_F(EnemyTest, ATouchingMemberStopsTheEnemyAndIsEngagedOnlyWhenItMay) {
  // Both members start 20 units away, on opposite sides, so neither touches the enemy until a case
  // moves the toucher in.
  AddCharacter("toucher", CharacterType::playerTeam, {-20, 0, 0});
  AddCharacter("other", CharacterType::playerTeam, {20, 0, 0});
  AddEnemy("foe", {0, 0, 0});
  Start();
  foe->_autoDamageController->Dispose();
  Player* toucher = LivePlayer("toucher");
  Player* other = LivePlayer("other");
  toucher->SetEnabled(false);  // only the enemy's side of the contact
  // The order matters: the stage is switched to the second and not switched back, so the
  // first-stage cases must come first.
  struct Case {
    const char* what;
    bool secondStage;
    Player* target;
    Player* engaged;
    bool attacks;
  } cases[] = {
      {"first stage, nobody spotted: stops only", false, nullptr, nullptr, false},
      {"first stage, chasing someone else", false, other, nullptr, true},
      {"second stage, free", true, nullptr, nullptr, true},
      {"already engaged", true, other, other, false},
  };
  for (const Case& c : cases) {
    Put(toucher, {-20, 0, 0});
    Step(2);  // out of the trigger
    if (c.secondStage) gameData->SetGameStage2();
    foe->enemyState = EnemyState::idle;
    foe->playerTarget = c.target;
    foe->player = c.engaged;
    // An attack freezes the position too, so the constraints are put back for each case. Left
    // frozen, the body would stand still in the next case whether or not the contact stopped it.
    foe->enemyRigidbody->SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
    foe->enemyRigidbody->SetVelocity({0.5f, 0, 0});
    Put(toucher, foe->GetTransform().Position() + engine::Vec3{0, 0, 1.0f});
    Step(2);  // at least one physics step
    const engine::Vec3 velocity = foe->enemyRigidbody->Velocity();
    EXPECT_LT(glm::length(engine::Vec3{velocity.x, 0, velocity.z}), 1e-3f) << c.what;
    EXPECT_EQ(foe->enemyState == EnemyState::attack, c.attacks) << c.what;
    // When nothing is engaged, player must keep what the case put there: null in the first case,
    // the other member in the last.
    EXPECT_EQ(foe->player.Get(), c.attacks ? toucher : c.engaged) << c.what;
    if (c.attacks) {
      EXPECT_EQ(foe->playerTarget.Get(), toucher) << c.what;
      EXPECT_EQ(foe->enemyRigidbody->Constraints(), RigidbodyConstraints::FreezePosition |
                                                        RigidbodyConstraints::FreezeRotationX |
                                                        RigidbodyConstraints::FreezeRotationZ)
          << c.what;
    }
  }
}

TEST_F(EnemyTest, DeathRagdollsAndRemovesTheWholeEnemyAfterTwoSeconds) {
  engine::GameObject* root = AddEnemy("foe", {0, 0, 0});
  engine::Transform* spine = root->GetTransform().Find("Mover/Body/hipsJ/spine2J");
  // Gives the template's spine a body and a joint hung on the hips, and lists it in joints, so the
  // live enemy has a limb whose switch to a ragdoll can be seen. All of this must precede Start().
  spine->GetGameObject().AddComponent<engine::Rigidbody>();
  auto* joint = spine->GetGameObject().AddComponent<engine::CharacterJoint>();
  joint->SetConnectedBody(
      root->GetTransform().Find("Mover/Body/hipsJ")->GetGameObject().GetComponent<engine::Rigidbody>());
  root->GetTransform().Find("Mover/Body")->GetGameObject().GetComponent<Enemy>()->joints.emplace_back(joint);
  Start();
  std::vector<TeamOpponent*> deaths;
  Enemy::OnDie().Add(this, [&](TeamOpponent* enemy) { deaths.push_back(enemy); });
  // These references turn false once their object is destroyed, so they can be tested after the
  // enemy is gone, when going through foe would be invalid.
  engine::Ref<engine::GameObject> rootLive = Live("foe");
  engine::Ref<engine::GameObject> alert = foe->alert.Get();
  engine::Ref<engine::GameObject> vision = foe->enemyVision.Get();
  engine::Rigidbody* limb = foe->joints[0]->GetComponent<engine::Rigidbody>();
  EXPECT_TRUE(limb->IsKinematic());  // animated while alive
  EXPECT_TRUE(foe->Hips->IsKinematic());

  // Passing false must leave the enemy alive: animator and collider stay on, the alert stays and
  // no death is announced.
  foe->Die(false);
  Step();
  EXPECT_TRUE(foe->enemyAnimator->Enabled());
  EXPECT_TRUE(foe->collider->Enabled());
  EXPECT_TRUE(alert);
  EXPECT_TRUE(deaths.empty());

  // The counter is static and may already hold earlier impacts, so the test compares it with its
  // value just before the blow.
  const int heavy = engine::Haptics::Count(engine::ImpactKind::Heavy);
  foe->characterHealth->TakeDamage(100);
  // Death is announced, and the ragdoll switched on, before TakeDamage returns; the alert and
  // vision objects are checked one step later.
  EXPECT_EQ(deaths, (std::vector<TeamOpponent*>{foe}));
  EXPECT_EQ(engine::Haptics::Count(engine::ImpactKind::Heavy), heavy + 1);
  EXPECT_FALSE(foe->enemyAnimator->Enabled());
  EXPECT_FALSE(foe->collider->Enabled());
  EXPECT_FALSE(limb->IsKinematic());
  EXPECT_FALSE(foe->Hips->IsKinematic());  // the root of the chain falls with the rest
  Step();
  EXPECT_FALSE(alert);
  EXPECT_FALSE(vision);
  // With the step above this makes about 1.92 seconds since death, just short of two; the next
  // 0.15 brings it to about 2.07, just past.
  StepSeconds(1.9);
  EXPECT_TRUE(rootLive);
  StepSeconds(0.15);
  EXPECT_FALSE(rootLive);
  EXPECT_EQ(deaths.size(), 1u);
}

TEST_F(EnemyTest, ADeadEnemyNeitherStrikesNorTurns) {
  AddCharacter("hero", CharacterType::playerTeam, {0, 0, 1.5f});
  AddEnemy("foe", {0, 0, 0});
  Start();
  foe->_autoDamageController->Dispose();
  Player* hero = LivePlayer("hero");
  hero->SetEnabled(false);
  // Enough health to outlast the strikes, so that the enemy does not lose its target halfway
  // through.
  hero->characterHealth->currentHealth = 1000;
  foe->player = hero;
  foe->enemyState = EnemyState::attack;
  // Setting the state by hand does not start the animation, so it is played explicitly.
  foe->PlayAnimatiom(foe->attack);
  StepSeconds(2);  // the attack animation strikes once per 0.8 s pass
  const int struck = 1000 - hero->characterHealth->currentHealth;
  // Two seconds hold two full passes of 0.8 s and half of a third, hence at least two strikes.
  EXPECT_GE(struck, 2 * foe->characterPower->damage);

  foe->characterHealth->TakeDamage(100);
  const int healthAtDeath = hero->characterHealth->currentHealth;
  const engine::Quat facing = MoverOf(foe).Rotation();
  foe->playerTarget = hero;
  // Moved from straight ahead to the side, so that any turning after death would change the
  // mover's rotation.
  Put(hero, {4, 0, 0});
  // Longer than one 0.8 s attack pass, yet shorter than the two seconds after which a dead enemy
  // is removed, so foe can still be read.
  StepSeconds(1.5);
  EXPECT_EQ(hero->characterHealth->currentHealth, healthAtDeath);
  EXPECT_EQ(MoverOf(foe).Rotation(), facing);
}

TEST_F(EnemyTest, ItsIdleTypeChoosesTheIdleItPlays) {
  struct Case {
    const char* name;
    TypeOfIdle type;
    const char* state;
  } cases[] = {{"still", TypeOfIdle::stay, "IdleStay"}, {"turner", TypeOfIdle::rotate, "IdleRotate"}};
  for (const Case& c : cases) {
    engine::GameObject* root = AddEnemy(c.name, {c.type == TypeOfIdle::stay ? -4.0f : 4.0f, 0, 10});
    // Set on the template, because the idle name is expected to be settled by the time the level
    // has started.
    root->GetTransform().Find("Mover/Body")->GetGameObject().GetComponent<Enemy>()->typeOfIdle = c.type;
  }
  StartLevel();
  Step();
  for (const Case& c : cases) {
    Enemy* enemy = LiveEnemy(c.name);
    EXPECT_EQ(enemy->idle, c.state) << c.name;
    EXPECT_EQ(enemy->enemyAnimator->CurrentStateName(), c.state) << c.name;
  }
}

TEST_F(EnemyTest, OnlyAPatrollingEnemyResyncsWhenItsPathChanges) {
  AddCharacter("hero", CharacterType::playerTeam, {0, 0, -6});  // behind, out of sight
  engine::GameObject* root = AddEnemy("foe", {0, 0, 0});
  engine::GameObject* route = World().CreateTemplateObject("Route", &levelTemplate->GetTransform());
  auto* path = route->AddComponent<engine::PathCreator>();
  path->SetBezierPath(engine::BezierPath({{0, 0, 0}, {0, 0, 20}, {0, 0, 40}}, false));
  Enemy* patroller = root->GetTransform().Find("Mover/Body")->GetGameObject().GetComponent<Enemy>();
  patroller->path = path;
  patroller->enemyState = EnemyState::patrol;
  Start();
  LivePlayer("hero")->SetEnabled(false);
  engine::PathCreator* livePath = Live("Route")->GetComponent<engine::PathCreator>();
  StepSeconds(1);
  const float travelled = foe->distanceTravelled;
  ASSERT_GT(travelled, 4.0f);

  // The same line drawn from further back: the enemy stands 10, then 20 units further along it.
  foe->enemyState = EnemyState::idle;
  livePath->SetBezierPath(engine::BezierPath({{0, 0, -10}, {0, 0, 20}, {0, 0, 50}}, false));
  // An idle enemy keeps its old distance even though the path now starts 10 units further back.
  EXPECT_EQ(foe->distanceTravelled, travelled);
  foe->enemyState = EnemyState::patrol;
  const float standsAt = foe->GetTransform().Position().z;
  livePath->SetBezierPath(engine::BezierPath({{0, 0, -20}, {0, 0, 20}, {0, 0, 60}}, false));
  // On this straight line the distance is z minus the start's z. Standing at about 5.08 on a path
  // that starts at -20 gives about 25.08, and it must hold as soon as SetBezierPath returns.
  EXPECT_NEAR(foe->distanceTravelled, standsAt + 20, 0.05f);

  // The path outlives the enemy and keeps no handler of it.
  ASSERT_EQ(livePath->PathUpdated.Count(), 1u);
  engine::Destroy(Live("foe"));
  // Destroy takes effect during a step, so the handler count is read after one.
  Step(1);
  EXPECT_EQ(livePath->PathUpdated.Count(), 0u);
}

}  // namespace
