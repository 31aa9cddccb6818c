/*
 * Moves characters or the anchor into the level's triggers and checks recruiting, winning and the
 * start of the last fight. Objects are added before StartLevel and looked up by name afterwards,
 * so what is tested is the running level. Winning compares the members that have arrived with the
 * current team size, so it can follow from an arrival or from a death.
 */
#include <gtest/gtest.h>

#include "crowd/Finish.h"
#include "crowd/LastFightTrigger.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "support/CrowdFixture.h"

namespace {

class TriggersTest : public testing_support::CrowdFixture {
 protected:
  void TearDown() override {
    // OnWin is static and would go on calling into a destroyed fixture.
    Finish::OnWin().Remove(this);
    // Looked up before the base class takes the level down; the anchor may already be missing,
    // hence the null checks.
    CrowdTrigger* trigger = Live("Crew/Anchor") ? Live("Crew/Anchor")->GetComponent<CrowdTrigger>() : nullptr;
    if (trigger) trigger->OnAddedPlayer.Remove(this);
    CrowdFixture::TearDown();
  }
  void AddFinish() {
    engine::GameObject* finish = AddBox("Finish", {0, 1, 50}, {4, 2, 1}, true);
    finish->AddComponent<Finish>();
  }
  /// Walks a character into a trigger by placing it there.
  void Touch(const std::string& member, const engine::Vec3& at) {
    // The character jumps to the spot, so triggers lying on the way are not touched.
    LivePlayer(member)->GetTransform().SetPosition(at);
    Step(2);
  }
  /// Three members, a finish, and the second stage begun (members walk to the finish then).
  void StartSecondStageWithThreeMembers() {
    // Gives x positions of -1, 0 and 1, side by side at the anchor.
    for (int i = 0; i < 3; ++i) AddCharacter("m" + std::to_string(i), CharacterType::playerTeam, {float(i) - 1, 0, 0});
    AddFinish();
    StartLevel();
    Step();
    Finish::OnWin().Add(this, [this] { ++wins; });
    gameData->SetGameStage2();
  }
  int wins = 0;
};

TEST_F(TriggersTest, RecruitingJoinsFreeCharactersOnce) {
  AddCharacter("member", CharacterType::playerTeam, {0, 0, -1});
  AddCharacter("free", CharacterType::none, {0, 0, 10});
  StartLevel();
  Step();
  std::vector<Player*> added;
  Live("Crew/Anchor")->GetComponent<CrowdTrigger>()->OnAddedPlayer.Add(this, [&](Player* p) { added.push_back(p); });
  Touch("member", {0, 0, 0});
  // This member is inside the zone but already belongs to the team, so nothing is reported.
  EXPECT_TRUE(added.empty());
  Touch("free", {0, 0, 0.2f});
  // The recruit remains near the anchor for ten more frames; a second report would lengthen the
  // list checked below.
  Step(10);
  EXPECT_EQ(added, (std::vector<Player*>{LivePlayer("free")}));
  EXPECT_EQ(LivePlayer("free")->_characterType, CharacterType::playerTeam);
  EXPECT_EQ(Live("Crew/free")->Layer(), Player::kTeamLayer);
  EXPECT_EQ(LiveCrew()->currentPlayers.size(), 2u);
}

TEST_F(TriggersTest, TheLevelIsWonWhenTheArrivalsReachTheTeamSize) {
  StartSecondStageWithThreeMembers();
  Touch("m0", {0, 0, 50});
  Touch("m1", {0, 0, 50});
  // Two arrivals against a team of three are not enough; the third makes them equal.
  EXPECT_EQ(wins, 0);
  Touch("m2", {0, 0, 50});
  EXPECT_EQ(wins, 1);
}

TEST_F(TriggersTest, ADeathAfterTheOthersArrivedWinsTheLevel) {
  StartSecondStageWithThreeMembers();
  Touch("m0", {0, 0, 50});
  Touch("m1", {0, 0, 50});
  // The death shrinks the team from three to two, which equals the two arrivals, so the win comes
  // within this call and without another step.
  LivePlayer("m2")->playerCollider->OnCollideTrap.Invoke();
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(LiveCrew()->currentPlayers.size(), 2u);  // arrivals stay listed
}

TEST_F(TriggersTest, TheFinishTagEndsTheLevelAtOnce) {
  AddCharacter("member", CharacterType::playerTeam, {0, 0, -1});
  engine::GameObject* goal = AddBox("Goal", {0, 0.5f, 30}, {4, 1, 1});
  goal->SetTag("Finish");
  StartLevel();
  Step();
  // The level number is static and may have been raised by an earlier test, so the check is
  // relative to it.
  const int level = GameData::Level;
  // Here the anchor itself touches the goal, not a member, and a single touch is enough.
  Live("Crew/Anchor")->GetTransform().SetPosition({0, 0.2f, 30});
  Step(2);
  EXPECT_EQ(GameData::Level, level + 1);
  // The new level is also stored in the preferences, not just kept in memory.
  EXPECT_EQ(engine::Prefs::GetInt("Level"), level + 1);
}

TEST_F(TriggersTest, LastFightTriggerFiresOnceAndOnlyForUntargetedEnemies) {
  AddCharacter("m0", CharacterType::playerTeam, {0, 0, 0});
  AddCharacter("m1", CharacterType::playerTeam, {1, 0, 0});
  AddEnemy("e0", {0, 0, 40}, true);
  AddEnemy("e1", {3, 0, 40}, true);
  engine::GameObject* fight = AddBox("LastFight", {0, 1, 20}, {6, 2, 1}, true);
  auto* trigger = fight->AddComponent<LastFightTrigger>();
  trigger->collider = fight->GetComponent<engine::BoxCollider>();
  StartLevel();
  Step();
  gameData->SetGameStage2();
  // Set before the touch, so the trigger finds one enemy with a target and one without.
  LiveEnemy("e1")->playerTarget = LivePlayer("m0");
  Touch("m0", {0, 0, 20});
  EXPECT_EQ(LiveEnemy("e0")->playerTarget.Get(), LivePlayer("m0"));
  EXPECT_EQ(LiveEnemy("e1")->playerTarget.Get(), LivePlayer("m0"));  // kept its own target
  // The trigger switches its own collider off after firing, which is what keeps it from firing
  // again.
  EXPECT_FALSE(Live("LastFight")->GetComponent<engine::BoxCollider>()->Enabled());
  // Re-armed, it changes only enemies that still have no target.
  LiveEnemy("e0")->playerTarget = nullptr;
  Live("LastFight")->GetComponent<LastFightTrigger>()->SetFightTriggerState(true);
  // m1 makes this touch, yet the target expected for e0 is m0, so the target need not be the
  // member placed here.
  Touch("m1", {0, 0, 20});
  EXPECT_EQ(LiveEnemy("e0")->playerTarget.Get(), LivePlayer("m0"));
  EXPECT_EQ(LiveEnemy("e1")->playerTarget.Get(), LivePlayer("m0"));
}

}  // namespace

namespace {

TEST_F(TriggersTest, ADeadFreeCharacterIsNotRecruited) {
  AddCharacter("member", CharacterType::playerTeam, {0, 0, -1});
  AddCharacter("corpse", CharacterType::none, {0, 0, 10});
  StartLevel();
  Step();
  // Killed before it comes near the anchor, so the zone meets a character that is free but dead.
  // The team must stay at one.
  LivePlayer("corpse")->playerCollider->OnCollideTrap.Invoke();
  Touch("corpse", {0, 0, 0.2f});
  EXPECT_EQ(LiveCrew()->currentPlayers.size(), 1u);
  EXPECT_EQ(LivePlayer("corpse")->_characterType, CharacterType::none);
}

}  // namespace
