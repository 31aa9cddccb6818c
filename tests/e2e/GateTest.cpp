// Gates in the real game scene: the bot walks level 1's crowd through a pair
// of shipped gates by physics, and the team grows or shrinks once.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "crowd/MobileInputHandler.h"
#include "e2e/GameSceneFixture.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/ui/Text.h"
#include "level/Gate.h"

namespace {

using Tallow::Game::EGameState;

class GateTest : public testing_support::GameSceneFixture {
 protected:
  /// Level 1 in play with a pair of gates across the crowd's way: the left one
  /// straight ahead of the start, the right one beside it against the wall.
  /// The free characters are gone, so only the gates change the team.
  void StartWithGates(const char* kind, int value) {
    StartAtLevel(1);
    ASSERT_TRUE(PlayUntil([&] { return State() == EGameState::GAME_ACTIVE; }));
    for (const auto& character : TheCrew()->players) {
      if (character && character->_characterType == CharacterType::none) engine::Destroy(&character->GetGameObject());
    }
    engine::GameObject& pair = World().GetSystem<engine::TemplateLibrary>().Get("prefabs/gate_pair.json");
    engine::GameObject* placed = engine::Instantiate(pair, {2.3f, 0, 5}, engine::Identity());
    for (Gate* gate : placed->GetComponentsInChildren<Gate>()) {
      (gate->GetGameObject().Name() == "Left" ? ahead : beside) = gate;
    }
    ASSERT_TRUE(ahead && beside);
    ahead->kind = kind;
    ahead->value = value;
    Gate::OnPassed().Remove(this);
    Gate::OnPassed().Add(this, [this](Gate* gate, int change) {
      passed[gate] += 1;
      changes.push_back(change);
      // Depths along the run, taken before the gate acts: the back is the lowest.
      const engine::Transform& anchor = TheCrew()->_mobileInputHandler->GetTransform();
      for (const auto& member : TheCrew()->currentPlayers) {
        depthBefore[member.Get()] = glm::dot(member->GetTransform().Position() - anchor.Position(), anchor.Forward());
      }
    });
  }

  /// The bot runs the crowd on until it is well past the gates.
  void RunPastTheGates() {
    ASSERT_TRUE(PlayUntil([&] { return TheCrew()->_mobileInputHandler->GetTransform().Position().z > 11; }, 20));
    PlayUntil([] { return false; }, 1.5);
  }

  std::string Counter() { return World().Find("Current")->GetComponent<engine::Text>()->GetText(); }

  engine::Ref<Gate> ahead, beside;
  std::map<Gate*, int> passed;
  std::vector<int> changes;
  std::map<Player*, float> depthBefore;
};

TEST_F(GateTest, APassedGateChangesTheTeamOnceAndSpendsItsPartner) {
  const struct {
    const char* kind;
    int value;
    const char* caption;
    int change;  // of the three starting members
  } cases[] = {
      {"add", 10, "+10", 10},
      {"multiply", 4, "\u00d74", 9},
      {"subtract", 2, "\u22122", -2},
      {"divide", 3, "\u00f73", -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    passed.clear();
    changes.clear();
    depthBefore.clear();
    StartWithGates(c.kind, c.value);
    Step();
    EXPECT_EQ(ahead->label->GetText(), c.caption);
    std::vector<std::pair<engine::Ref<Player>, Player*>> before;
    for (const auto& member : TheCrew()->currentPlayers) before.emplace_back(member, member.Get());
    ASSERT_EQ(before.size(), 3u);
    RunPastTheGates();

    EXPECT_EQ(passed[ahead.Get()], 1) << "the gate works once, however many members run through";
    EXPECT_EQ(passed[beside.Get()], 0);
    EXPECT_TRUE(ahead->Spent() && beside->Spent()) << "passing one of a pair spends the other";
    ASSERT_EQ(changes, std::vector<int>{c.change});
    const std::vector<engine::Ref<Player>>& team = TheCrew()->currentPlayers;
    EXPECT_EQ(static_cast<int>(team.size()), 3 + c.change);
    EXPECT_EQ(Counter(), std::to_string(team.size()));
    const engine::Vec3 anchor = TheCrew()->_mobileInputHandler->GetTransform().Position();
    for (const auto& member : team) {
      ASSERT_TRUE(member);
      EXPECT_EQ(member->_characterType, CharacterType::playerTeam);
      EXPECT_EQ(member->GetGameObject().Layer(), Player::kTeamLayer);
      EXPECT_LT(glm::distance(member->GetTransform().Position(), anchor), 6.0f) << "new members run with the crowd";
    }
    if (c.change < 0) {
      float backmostStaying = 1e9f, frontmostGone = -1e9f;
      for (const auto& [member, was] : before) {
        const float depth = depthBefore.at(was);
        if (member) {
          backmostStaying = std::min(backmostStaying, depth);
        } else {
          frontmostGone = std::max(frontmostGone, depth);
        }
      }
      EXPECT_LE(frontmostGone, backmostStaying) << "members leave from the back";
    }
  }
}

TEST_F(GateTest, AMultipliedCrowdPoursInAndStaysTogether) {
  StartWithGates("multiply", 40);
  RunPastTheGates();
  ASSERT_EQ(TheCrew()->currentPlayers.size(), 120u);
  // The bot runs the big crowd on up the level: nobody drops out of the team.
  PlayUntil([] { return false; }, 4);
  EXPECT_EQ(TheCrew()->currentPlayers.size(), 120u);
  EXPECT_EQ(Counter(), "120");
}

}  // namespace
