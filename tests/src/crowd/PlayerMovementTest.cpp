/*
 * Checks how a crowd member chooses between moving, idling and fighting, and the speed, turning
 * and animation that go with it. Tests place live characters at exact distances, then either step
 * a frame or call the member's method directly. Because a member's state carries over from one
 * call to the next, cases that share a hero put its state back first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/CrowdFixture.h"

namespace {

using testing_support::CrowdFixture;

class PlayerMovementTest : public CrowdFixture {
 protected:
  void SecondStage() { gameData->SetGameStage2(); }
  /// The state the animator is asked to play, once the animation step has taken it.
  std::string Playing(Player* player) {
    Step();
    return player->characterAnimator->CurrentStateName();
  }
};

TEST_F(PlayerMovementTest, SecondStageMemberFightsOnlyWithinReach) {
  AddCharacter("hero", CharacterType::playerTeam, {0, 0, 0}, CharacterState::Move);
  AddEnemy("foe", {0, 0, 10}, true);
  StartLevel();
  Step();
  SecondStage();
  Player* hero = LivePlayer("hero");
  Enemy* foe = LiveEnemy("foe");
  struct Case {
    float distance;
    CharacterState expected;
  } cases[] = {{1.6f, CharacterState::Move}, {1.5f, CharacterState::Attack}};
  for (const Case& c : cases) {
    hero->_characterState = CharacterState::Move;
    hero->targetMove = foe;
    // Measured back from where the foe stands now, so the gap is exact even if the foe moved in
    // earlier frames.
    hero->GetTransform().SetPosition(foe->GetTransform().Position() - engine::Vec3{0, 0, c.distance});
    // No step runs before the call below, so physics must be told of the new position explicitly.
    engine::Physics::SyncTransforms();
    hero->SetTargetOnTheSecondStage(foe);
    EXPECT_EQ(hero->_characterState, c.expected) << c.distance;
  }
  EXPECT_EQ(hero->enemy.Get(), foe);
}

TEST_F(PlayerMovementTest, MembersLeftBehindDropOutUnlessFighting) {
  // Distances from the anchor against a limit of 8: 7.9 stays, exactly 8 drops out, and 20 stays
  // only because that member is attacking. Two of three remain.
  AddCharacter("near", CharacterType::playerTeam, {0, 0, -7.9f});
  AddCharacter("edge", CharacterType::playerTeam, {8, 0, 0});
  AddCharacter("fighter", CharacterType::playerTeam, {0, 0, 20}, CharacterState::Attack);
  StartLevel();
  Step();
  EXPECT_EQ(LivePlayer("near")->_characterType, CharacterType::playerTeam);
  EXPECT_EQ(LivePlayer("edge")->_characterType, CharacterType::none);  // exactly distanceToUnrecruit away
  EXPECT_EQ(Live("Crew/edge")->Layer(), Player::kFreeLayer);
  EXPECT_EQ(LivePlayer("fighter")->_characterType, CharacterType::playerTeam);
  ASSERT_EQ(LiveCrew()->currentPlayers.size(), 2u);
  EXPECT_EQ(LiveCrew()->currentPlayers[0].Get(), LivePlayer("near"));
}

TEST_F(PlayerMovementTest, ReturningFromAFightCatchesUpAtDoubleSpeed) {
  AddCharacter("hero", CharacterType::playerTeam, {0, 0, -3}, CharacterState::Move);
  StartLevel();
  Step();
  Player* hero = LivePlayer("hero");
  Drag()->_currentDirection = {0, 1};
  // Ignoring the back wall puts the member in the state of one returning from a fight: it may pass
  // through the wall, and runs at 8, twice its usual 4.
  engine::Physics::IgnoreCollision(*Drag()->backWall, *hero->playerColl, true);
  Step();
  EXPECT_EQ(hero->speedMove, 8.0f);
  // Within a unit of the anchor the return is over. The -0.2 offsets the anchor's own height and
  // puts the member on the ground. Normal speed and the collision with the wall must both come
  // back.
  hero->GetTransform().SetPosition(Live("Crew/Anchor")->GetTransform().Position() + engine::Vec3{0, -0.2f, -0.9f});
  Step();
  EXPECT_EQ(hero->speedMove, 4.0f);
  EXPECT_FALSE(engine::Physics::GetIgnoreCollision(*Drag()->backWall, *hero->playerColl));
}

TEST_F(PlayerMovementTest, TurnsAFractionOfTheRemainingAngleEachFrame) {
  AddCharacter("hero", CharacterType::playerTeam, {0, 0, 0}, CharacterState::Move);
  AddEnemy("foe", {5, 0, 0}, true);
  StartLevel();
  Step();
  SecondStage();
  Player* hero = LivePlayer("hero");
  // Facing +z with the foe towards +x makes the error 90 degrees; any yaw left from the first
  // frame would change the expected turn.
  hero->GetTransform().SetRotation(engine::Identity());
  hero->targetMove = LiveEnemy("foe");
  Step();
  // At 60 frames per second with speedRotate 5 a 90 degree error shrinks by 7.5 degrees.
  EXPECT_NEAR(hero->GetTransform().EulerAngles().y, 7.5f, 0.05f);
}

TEST_F(PlayerMovementTest, AnimationFollowsTheWeaponsHeld) {
  AddCharacter("hero", CharacterType::playerTeam, {0, 0, 0}, CharacterState::Move);
  AddEnemy("foe", {5, 0, 0}, true);
  StartLevel();
  Step();
  Player* hero = LivePlayer("hero");
  struct Case {
    bool first, second;
    const char* run;
    const char* attack;
  } cases[] = {{false, false, "Run", "Punch"}, {true, false, "Run1", "Sword1"}, {true, true, "Run2", "Sword2"}};
  for (const Case& c : cases) {
    hero->characterPower->hasFirstWeapon = c.first;
    hero->characterPower->hasSecondWeapon = c.second;
    // The previous pass ended in Attack, a state in which SetMoveParametres leaves the animation
    // alone, so Move must be set before the call.
    hero->_characterState = CharacterState::Move;
    hero->SetMoveParametres();
    EXPECT_EQ(Playing(hero), c.run);
    hero->_characterState = CharacterState::Attack;
    hero->enemy = LiveEnemy("foe");
    hero->SetMoveParametres();  // changes nothing while attacking
    EXPECT_EQ(Playing(hero), c.run);
    hero->SetTargetOnTheSecondStage(nullptr);
  }
}

TEST_F(PlayerMovementTest, DragEndGoesIdleUnlessAFreeEnemyIsInFront) {
  AddCharacter("hero", CharacterType::playerTeam, {0, 0, 0}, CharacterState::Move);
  AddEnemy("foe", {0, 0, 2.5f});
  StartLevel();
  Step();
  Player* hero = LivePlayer("hero");
  Enemy* foe = LiveEnemy("foe");
  // The foe stands straight ahead on +z, so the hero has to face that way for it to count as in
  // front.
  hero->GetTransform().SetRotation(engine::Identity());
  engine::Physics::SyncTransforms();
  foe->isFreeToFight = false;  // already claimed
  Release();
  EXPECT_EQ(hero->_characterState, CharacterState::Idle);
  // Rotation alone is frozen; an idle member can still be pushed along.
  EXPECT_EQ(hero->playerRB->Constraints(), engine::RigidbodyConstraints::FreezeRotation);

  // The first release left the hero idle, so the second case needs the moving state again.
  hero->_characterState = CharacterState::Move;
  foe->isFreeToFight = true;
  Release();
  EXPECT_EQ(hero->_characterState, CharacterState::Move);
  EXPECT_EQ(hero->targetMove.Get(), foe);
  // Taking the foe as target also claims it, which keeps other members from choosing it, as the
  // first case shows.
  EXPECT_FALSE(foe->isFreeToFight);
}

}  // namespace
