// --crowd adds its members to each level as it is spawned, live: no level
// template carries them, and the crew counts them in its team.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CrowdGrowth.h"
#include "crowd/Crew.h"
#include "crowd/Player.h"
#include "e2e/GameSceneFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/TemplateLibrary.h"
#include "game/LevelContainer.h"

namespace {

class CrowdGrowthTest : public testing_support::GameSceneFixture {
 protected:
  static constexpr int kAdded = 24;

  // Crews come back in the order of the container's Levels list, so index i belongs to level i +
  // 1. These are the templates' own objects, not spawned copies, which is why the test can compare
  // them before and after a level is played.
  std::vector<Crew*> TemplateCrews() {
    std::vector<Crew*> crews;
    for (const auto& root : World().GetSystem<engine::TemplateLibrary>().GetScene("scenes/GameScene.json")) {
      const auto* container = root ? root->GetComponentInChildren<LevelContainer>(true) : nullptr;
      if (!container) continue;
      for (const engine::Prefab& level : container->Levels)
        crews.push_back(level.Get()->GetComponentInChildren<Crew>(true));
    }
    return crews;
  }
  static size_t Members(const Crew& crew) { return crew.players.size(); }
  // Looks only at the crew's direct children and returns the mass of the first one named "Anchor".
  // Without one it returns -1.
  static float AnchorMass(const Crew& crew) {
    for (engine::Transform* child : crew.GetTransform().Children()) {
      if (child->GetGameObject().Name() == "Anchor")
        return child->GetGameObject().GetComponent<engine::Rigidbody>()->Mass();
    }
    return -1;
  }
};

TEST_F(CrowdGrowthTest, EachLevelPlayedCarriesTheAddedMembersAndNoTemplateDoes) {
  std::string error;
  ASSERT_TRUE(GrowCrowds(World(), "GameScene", kAdded, error)) << error;
  const std::vector<Crew*> crews = TemplateCrews();
  ASSERT_GE(crews.size(), 3u);
  std::vector<size_t> authored;
  std::vector<float> authoredMass;
  for (const Crew* crew : crews) {
    authored.push_back(Members(*crew));
    authoredMass.push_back(AnchorMass(*crew));
  }

  // Level 1 comes round twice on purpose: had its first run written the 24 members into the
  // template, the second would spawn with 48 more than authored instead of 24.
  for (int level : {1, 3, 1}) {
    StartAtLevel(level);
    const size_t played = static_cast<size_t>(level - 1);
    for (size_t i = 0; i < crews.size(); ++i) {
      EXPECT_EQ(Members(*crews[i]), authored[i]) << "template of level " << i + 1 << " playing " << level;
      EXPECT_EQ(AnchorMass(*crews[i]), authoredMass[i]) << "anchor of level " << i + 1 << " playing " << level;
    }
    const Crew* crew = TheCrew();
    ASSERT_NE(crew, nullptr);
    EXPECT_EQ(Members(*crew), authored[played] + kAdded) << "the crew of level " << level << " as played";
    // The anchor gains one unit of mass for each added member, so 24 members make it 24 heavier
    // than its template.
    EXPECT_EQ(AnchorMass(*crew), authoredMass[played] + static_cast<float>(kAdded)) << "level " << level;
    // Members lists free characters as well, so the team is counted by type; an empty reference
    // adds nothing.
    size_t team = 0;
    for (const auto& player : crew->players) team += player && player->_characterType == CharacterType::playerTeam;
    EXPECT_EQ(crew->currentPlayers.size(), team) << "level " << level << ": the team counts every member";
  }
}

}  // namespace
