/*
 * Plays whole levels in small to check how the crew tracks its members, places them, matches them
 * with enemies and decides the outcome. A test first adds characters and enemies to the level's
 * template, then Start builds the live level and runs one frame, and from there on lookups by name
 * return the live copies. Deaths are caused through the events and damage the game itself uses, so
 * the crew's reactions run as in play. Second-stage tests switch the stage in the game data before
 * calling the crew, since several of its reactions depend on it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Prefab.h"
#include "level/BankDoor.h"
#include "support/CrowdFixture.h"

namespace {

class CrewTest : public testing_support::CrowdFixture {
 protected:
  // The listeners capture locals of the test body, which are gone by now, so they are removed
  // before the base class takes the level down.
  void TearDown() override {
    Crew::OnUpdateCurrentPlayers().Remove(this);
    Crew::OnSetPlayersCount().Remove(this);
    Crew::OnLose().Remove(this);
    CrowdFixture::TearDown();
  }
  // Members m0, m1 and so on stand in a row from x = -2: five at a spacing of 0.5 reach x = 0.
  void AddTeam(int members, float spacing = 1.0f) {
    for (int i = 0; i < members; ++i) {
      AddCharacter("m" + std::to_string(i), CharacterType::playerTeam, {spacing * static_cast<float>(i) - 2, 0, 0},
                   CharacterState::Move);
    }
  }
  // Call it after the characters and any template settings are in place, since the live level is
  // made from them here.
  void Start() {
    StartLevel();
    Step();
  }
  // Goes through the trap collision event, so the death reaches the crew by way of the player and
  // not by a direct call.
  void KillMember(int index) { LivePlayer("m" + std::to_string(index))->playerCollider->OnCollideTrap.Invoke(); }
  void KillEnemy(const std::string& name) {
    Enemy* enemy = LiveEnemy(name);
    enemy->characterHealth->TakeDamage(1000);
  }
};

TEST_F(CrewTest, SetUpListsTheTeamInSceneOrderAndReportsItsSize) {
  for (int i = 0; i < 12; ++i) {
    // Three members scattered among twelve characters, so the order of the list can be told from
    // the order of a filter that lost its place.
    const bool member = i == 2 || i == 5 || i == 9;
    AddCharacter("c" + std::to_string(i), member ? CharacterType::playerTeam : CharacterType::none,
                 {static_cast<float>(i % 4), 0, static_cast<float>(i / 4)});
  }
  std::vector<std::string> reports;
  // Both reports come while the level is being set up, so the listeners have to be there before
  // Start.
  Crew::OnUpdateCurrentPlayers().Add(this, [&](int n) { reports.push_back("current " + std::to_string(n)); });
  Crew::OnSetPlayersCount().Add(this, [&](int n) { reports.push_back("count " + std::to_string(n)); });
  Start();
  // The first number counts the team, the second all characters of the level, and they arrive in
  // this order.
  EXPECT_EQ(reports, (std::vector<std::string>{"current 3", "count 12"}));
  Crew* crew = LiveCrew();
  ASSERT_EQ(crew->currentPlayers.size(), 3u);
  EXPECT_EQ(crew->currentPlayers[0].Get(), LivePlayer("c2"));
  EXPECT_EQ(crew->currentPlayers[2].Get(), LivePlayer("c9"));
  EXPECT_EQ(Drag()->_distanceToRecruit, 1.0f);
  EXPECT_EQ(gameData->maxPlayersOnLevel, 12);
}

TEST_F(CrewTest, RecruitingRadiusFollowsTheTeam) {
  AddTeam(1);
  AddCharacter("free1", CharacterType::none, {0, 0, 6});
  AddCharacter("free2", CharacterType::none, {1, 0, 6});
  Start();
  for (const char* name : {"free1", "free2"}) {
    Player* recruit = LivePlayer(name);
    recruit->JoinToPlayerTeam();
    // Joining changes the player itself; this event is what tells the crew to list the recruit.
    Live("Crew/Anchor")->GetComponent<CrowdTrigger>()->OnAddedPlayer.Invoke(recruit);
  }
  KillMember(0);
  // Two joined and one died, so the team went from 1 to 3 to 2, and the radius has to follow in
  // both directions.
  EXPECT_FLOAT_EQ(Drag()->_distanceToRecruit, 1.5f);
  EXPECT_EQ(LiveCrew()->currentPlayers.size(), 2u);
}

TEST_F(CrewTest, FormationSlotsComeInRowsOfThree) {
  AddTeam(4);
  Start();
  Drag()->_distanceToRecruit = 2;
  LiveCrew()->SetPlayersTargetPoint();
  // With a radius of 2 a row runs from x = -1 to 1 in steps of 1; the fourth member starts the
  // next row, one unit behind.
  const engine::Vec3 expected[] = {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {-1, 0, -1}};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(LivePlayer("m" + std::to_string(i))->lastPos, expected[i]) << i;
}

TEST_F(CrewTest, CrowdWaitsWhileEveryMemberFights) {
  AddTeam(2);
  AddEnemy("e0", {-5, 0, 20});
  AddEnemy("e1", {5, 0, 20});
  Start();
  LivePlayer("m0")->enemy = LiveEnemy("e0");
  LivePlayer("m1")->enemy = LiveEnemy("e1");
  Step();
  EXPECT_FALSE(Drag()->checkMove);
  // Frees m1 while m0 still has its enemy: one member without a fight is enough for the crowd to
  // move on.
  KillEnemy("e1");
  Step();
  EXPECT_TRUE(Drag()->checkMove);
}

TEST_F(CrewTest, SecondStageDealsMembersOverEnemies) {
  AddTeam(5, 0.5f);
  AddEnemy("e0", {-6, 0, 30}, true);
  AddEnemy("e1", {6, 0, 30}, true);
  Start();
  std::vector<float> speeds;
  // Taken before the stage ends, because completing it multiplies the speed by 1.5.
  for (int i = 0; i < 5; ++i) speeds.push_back(LivePlayer("m" + std::to_string(i))->speedMove);
  BankDoor::OnCompleteFirstStage().Invoke();
  for (int i = 0; i < 5; ++i) {
    Player* member = LivePlayer("m" + std::to_string(i));
    // Members are dealt round the enemies in turn: m0, m2 and m4 get e0, m1 and m3 get e1.
    EXPECT_EQ(member->targetMove.Get(), LiveEnemy(i % 2 == 0 ? "e0" : "e1")) << i;
    EXPECT_FLOAT_EQ(member->speedMove, speeds[static_cast<size_t>(i)] * 1.5f);
    EXPECT_EQ(member->_characterState, CharacterState::Move);
  }
}

TEST_F(CrewTest, LastFightDealsEnemiesOverMembers) {
  AddTeam(3);
  for (int i = 0; i < 4; ++i) AddEnemy("e" + std::to_string(i), {static_cast<float>(i * 3), 0, 30}, true);
  AddEnemy("guard", {0, 0, 10});
  Start();
  // Second-stage enemies wait blind; the others keep watching.
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(LiveEnemy("e" + std::to_string(i))->enemyVision->ActiveSelf()) << i;
  EXPECT_TRUE(LiveEnemy("guard")->enemyVision->ActiveSelf());
  gameData->SetGameStage2();
  LiveCrew()->StartEnemiesTargetOnFight();
  // Here the enemies are dealt over the members, so the fourth wraps round to the first: 3 % 3 =
  // 0.
  const int expected[] = {0, 1, 2, 0};
  for (int i = 0; i < 4; ++i) {
    Enemy* enemy = LiveEnemy("e" + std::to_string(i));
    EXPECT_EQ(enemy->playerTarget.Get(), LivePlayer("m" + std::to_string(expected[i]))) << i;
    EXPECT_EQ(enemy->enemyState, EnemyState::run);
  }
}

TEST_F(CrewTest, WhenTheLastEnemyFallsEveryoneWalksToTheFinish) {
  AddTeam(2);
  AddEnemy("e0", {0, 0, 30}, true);
  Start();
  gameData->SetGameStage2();
  KillEnemy("e0");
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(LivePlayer("m" + std::to_string(i))->finishGame);
}

TEST_F(CrewTest, LosingTheLastMemberInTheSecondStage) {
  AddTeam(2);
  AddEnemy("e0", {-4, 0, 30}, true);
  AddEnemy("e1", {4, 0, 30}, true);
  Start();
  gameData->SetGameStage2();
  LiveCrew()->StartEnemiesTargetOnFight();
  int losses = 0;
  Crew::OnLose().Add(this, [&] { ++losses; });
  // Both the fight and the attack state are set by hand, so that the death below has something to
  // undo.
  LiveEnemy("e0")->player = LivePlayer("m0");  // fighting it
  LiveEnemy("e0")->enemyState = EnemyState::attack;
  KillMember(0);
  // The enemy whose target died lets go of it and runs at the first living member.
  EXPECT_EQ(LiveEnemy("e0")->playerTarget.Get(), LivePlayer("m1"));
  EXPECT_FALSE(LiveEnemy("e0")->player);
  EXPECT_EQ(LiveEnemy("e0")->enemyState, EnemyState::run);
  KillMember(1);
  EXPECT_EQ(losses, 1);
  // The dance is looked up after a frame, once the animator has had an update to enter the state.
  Step();
  for (const char* name : {"e0", "e1"}) {
    EXPECT_EQ(LiveEnemy(name)->enemyAnimator->CurrentStateName(), "FinalDance");
    EXPECT_FALSE(LiveEnemy(name)->playerTarget);
  }
}

TEST_F(CrewTest, AnEmptyTeamLosesEvenWithoutSecondStageEnemies) {
  AddTeam(1);
  Start();
  int losses = 0;
  Crew::OnLose().Add(this, [&] { ++losses; });
  KillMember(0);
  // The member is no longer listed, and the team is still empty; a repeated removal must not
  // announce the loss again.
  LiveCrew()->RemovePlayer(LivePlayer("m0"));  // a second notice of the same death
  EXPECT_EQ(losses, 1);
}

TEST_F(CrewTest, DealingEnemiesOverAnEmptyTeamDealsNothing) {
  AddTeam(1);
  AddEnemy("e0", {0, 0, 30}, true);
  Start();
  KillMember(0);
  gameData->SetGameStage2();
  // With no members there is no one to wrap round to, so the enemy must be left without a target.
  LiveCrew()->StartEnemiesTargetOnFight();
  EXPECT_FALSE(LiveEnemy("e0")->playerTarget);
}

TEST_F(CrewTest, PauseFreezesTheSecondStageFightOnly) {
  AddTeam(1);
  AddEnemy("e0", {0, 0, 30}, true);
  Start();
  LiveCrew()->CrewPause();  // first stage: nothing
  EXPECT_EQ(LivePlayer("m0")->characterAnimator->Speed(), 1.0f);
  gameData->SetGameStage2();
  LiveCrew()->CrewPause();
  EXPECT_EQ(LivePlayer("m0")->characterAnimator->Speed(), 0.0f);
  EXPECT_EQ(LivePlayer("m0")->playerRB->Constraints(), engine::RigidbodyConstraints::FreezeAll);
  EXPECT_EQ(LiveEnemy("e0")->enemyAnimator->Speed(), 0.0f);
  EXPECT_EQ(LiveEnemy("e0")->enemyRigidbody->Constraints(), engine::RigidbodyConstraints::FreezeAll);
  LiveCrew()->ResetCrewPause();
  // Resetting goes back to these two frozen axes instead of freeing everything; without them the
  // bodies could tip over.
  const auto upright = engine::RigidbodyConstraints::FreezeRotationX | engine::RigidbodyConstraints::FreezeRotationZ;
  EXPECT_EQ(LivePlayer("m0")->characterAnimator->Speed(), 1.0f);
  EXPECT_EQ(LivePlayer("m0")->playerRB->Constraints(), upright);
  EXPECT_EQ(LiveEnemy("e0")->enemyAnimator->Speed(), 1.0f);
  EXPECT_EQ(LiveEnemy("e0")->enemyRigidbody->Constraints(), upright);
}

TEST_F(CrewTest, SpawningACrewPlacesTheBankDoorsCountAtItsRevivePointAndPairsThem) {
  AddTeam(1);
  AddEnemy("e0", {0, 0, 30}, true);
  // The spawned template: a team member outside the level.
  engine::GameObject* spare = AddCharacter("spare", CharacterType::playerTeam, {0, 0, 0});
  Crew* crewData = crewTemplate->GetComponent<Crew>();
  // Adding the character also listed it in the crew, as the last entry. It is taken off the list
  // and out of the hierarchy so that the level starts with m0 alone.
  crewData->players.pop_back();
  spare->GetTransform().SetParent(nullptr);
  crewData->playerTemplate = engine::Prefab::FromObject(spare);
  crewData->crowdMultiplayer = 0.5f;
  engine::GameObject* bank = AddObject("Bank", {0, 0, 20});
  engine::GameObject* revive = AddObject("Revive", {3, 0, 2}, bank);
  auto* door = bank->AddComponent<BankDoor>();
  door->spawnPointAfterRevive = &revive->GetTransform();
  door->standardMain = 3;
  Start();
  gameData->SetGameStage2();
  Crew* crew = LiveCrew();
  const engine::Vec3 revivePoint = Live("Bank/Revive")->GetTransform().Position();
  // Read before spawning: each of the three new members adds the multiplier of 0.5, which makes
  // 1.5 in total.
  const float radius = Drag()->_distanceToRecruit;
  std::vector<int> reports;
  Crew::OnUpdateCurrentPlayers().Add(this, [&](int n) { reports.push_back(n); });

  crew->SpawnOurCrew();
  ASSERT_EQ(crew->currentPlayers.size(), 4u);
  EXPECT_EQ(reports, (std::vector<int>{2, 3, 4}));
  EXPECT_FLOAT_EQ(Drag()->_distanceToRecruit, radius + 3 * 0.5f);
  std::vector<engine::Vec3> places;
  // Starts at 1 to pass over m0, which was placed by the level and not at the revive point.
  for (size_t i = 1; i < 4; ++i) {
    Player* spawned = crew->currentPlayers[i].Get();
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->GetTransform().Parent(), &crew->GetTransform()) << i;
    const engine::Vec3 offset = spawned->GetTransform().Position() - revivePoint;
    EXPECT_FLOAT_EQ(offset.y, 0) << i;
    EXPECT_LT(std::abs(offset.x), 1) << i;
    EXPECT_LT(std::abs(offset.z), 1) << i;
    places.push_back(offset);
  }
  EXPECT_NE(places[0], places[1]);
  // The pairing covers the old member as well as the spawned ones, and a single enemy becomes the
  // target of all four.
  for (const auto& member : crew->currentPlayers) EXPECT_EQ(member->targetMove.Get(), LiveEnemy("e0"));

  // The count is read again before each spawn.
  Crew::OnUpdateCurrentPlayers().Add(this, [&](int) { --BankDoor::Instance()->standardMain; });
  // Each spawn's report lowers the count by one: spawns happen at 0 < 4 and 1 < 3, then 2 < 2 ends
  // it, so 4 members become 6.
  BankDoor::Instance()->standardMain = 4;
  crew->SpawnOurCrew();
  EXPECT_EQ(crew->currentPlayers.size(), 6u);
}

}  // namespace
