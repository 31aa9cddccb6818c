// A big crowd parts its members in a grid pass instead of Bullet's contacts
// between them: in the real game scene, with --crowd's members and the bot
// running them, nobody stands inside another, and the switch keeps to its
// thresholds both ways.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CrowdGrowth.h"
#include "crowd/CrowdSeparation.h"
#include "e2e/GameSceneFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"

namespace {

using Tallow::Game::EGameState;

class CrowdSeparationTest : public testing_support::GameSceneFixture {
 protected:
  void StartWithAddedMembers(int added) {
    std::string error;
    ASSERT_TRUE(GrowCrowds(World(), "GameScene", added, error)) << error;
    StartAtLevel(1);
    ASSERT_TRUE(PlayUntil([&] { return State() == EGameState::GAME_ACTIVE; }));
  }
  CrowdSeparation* Separation() { return TheCrew()->GetComponent<CrowdSeparation>(); }
  bool TeamMeetsItself() { return !engine::Physics::GetIgnoreLayerCollision(Player::kTeamLayer, Player::kTeamLayer); }
  void Steps() {
    WaitUntil([] { return false; }, 0.1);
  }
};

TEST_F(CrowdSeparationTest, MembersOfABigCrowdStandApartWhileItRuns) {
  StartWithAddedMembers(700);
  PlayUntil([] { return false; }, 8);
  ASSERT_TRUE(Separation()->Separating());
  EXPECT_FALSE(TeamMeetsItself());

  struct Placed {
    engine::Vec3 at;
    float radius;
  };
  std::vector<Placed> living;
  for (const auto& ref : TheCrew()->currentPlayers) {
    const Player* member = ref.Get();
    if (!member || !member->characterHealth->isAlive) continue;
    const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(member->playerColl.Get());
    ASSERT_NE(capsule, nullptr);
    living.push_back({member->GetTransform().Position(), capsule->Radius()});
  }
  ASSERT_GT(living.size(), 600u) << "the crowd kept its members";
  size_t tooClose = 0;
  float nearest = 1e9f;  // as a share of two radii
  for (size_t i = 0; i < living.size(); ++i) {
    EXPECT_GT(living[i].at.y, -0.5f) << "member " << i << " stands on the floor";
    for (size_t j = i + 1; j < living.size(); ++j) {
      const engine::Vec3 gap = living[j].at - living[i].at;
      const float apart = std::sqrt(gap.x * gap.x + gap.z * gap.z) / (living[i].radius + living[j].radius);
      nearest = std::min(nearest, apart);
      tooClose += apart < 0.8f * CrowdSeparation::kPacked;
    }
  }
  // Members pressed against a wall by the pack behind can still stand in each
  // other now and then; without the pass nearly every neighbour is one.
  EXPECT_LT(tooClose, living.size() / 5) << "pairs closer than 80 % of the parted spacing; nearest at " << nearest * 100
                                         << " % of two radii";
}

TEST_F(CrowdSeparationTest, SwitchesAboveFiveHundredAndBackAtFourHundred) {
  StartWithAddedMembers(520);
  Crew& crew = *TheCrew();
  std::vector<Player*> aside;
  const auto resize = [&](size_t team) {
    std::vector<Player*> change;
    while (crew.currentPlayers.size() - change.size() > team) {
      change.push_back(crew.currentPlayers[crew.currentPlayers.size() - 1 - change.size()].Get());
    }
    if (!change.empty()) {
      crew.LeaveMembers(change);
      aside.insert(aside.end(), change.begin(), change.end());
    }
    while (crew.currentPlayers.size() + change.size() < team) {
      change.push_back(aside.back());
      aside.pop_back();
    }
    if (crew.currentPlayers.size() < team) crew.JoinMembers(change);
  };

  struct Case {
    size_t team;
    bool separating;
  };
  // Down from a big crowd, then up from a small one.
  const Case cases[] = {{510, true},  {450, true},  {401, true}, {400, false},
                        {450, false}, {500, false}, {501, true}, {420, true}};
  for (const Case& c : cases) {
    resize(c.team);
    ASSERT_EQ(crew.currentPlayers.size(), c.team);
    Steps();
    EXPECT_EQ(Separation()->Separating(), c.separating) << "team of " << c.team;
    EXPECT_EQ(TeamMeetsItself(), !c.separating) << "team of " << c.team;
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(Player::kTeamLayer, Player::kFreeLayer))
        << "the team still meets free characters, team of " << c.team;
  }
}

TEST_F(CrowdSeparationTest, ACrewThatGoesGivesTheTeamItsContactsBack) {
  StartWithAddedMembers(520);
  Steps();
  ASSERT_TRUE(Separation()->Separating());
  TheCrew()->GetGameObject().SetActive(false);
  EXPECT_TRUE(TeamMeetsItself()) << "the next level's team would pass through itself";
}

}  // namespace
