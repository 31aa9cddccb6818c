// The dead fall as ragdolls, then lie where they fell without costing the
// physics step; in a big fight the oldest falling ragdoll is laid down first.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CrowdGrowth.h"
#include "character/RagdollRest.h"
#include "e2e/GameSceneFixture.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"

namespace {

using Tallow::Game::EGameState;

class RagdollRestTest : public testing_support::GameSceneFixture {
 protected:
  /// Level 1 in play with a grown crowd standing still.
  void StartPlaying() {
    std::string error;
    // The crowds are grown before the level starts, so it begins with them. Eight above the
    // falling limit is enough for the three extra deaths of the second test and leaves some
    // members standing.
    ASSERT_TRUE(GrowCrowds(World(), "GameScene", RagdollRest::kMostFalling + 8, error)) << error;
    StartAtLevel(1);
    ASSERT_TRUE(PlayUntil([&] { return State() == EGameState::GAME_ACTIVE && World().Find("TouchArea"); }));
    engine::Input::System().SetPointerDown(false);
    Step(30);
  }

  static int Simulated(const engine::GameObject& hips) {
    int simulated = 0;
    for (const engine::Rigidbody* body : hips.GetComponentsInChildren<engine::Rigidbody>()) {
      // A bool adds as 0 or 1, so the sum is the number of bodies still taking part in the physics
      // step.
      simulated += body->IsSimulated();
    }
    return simulated;
  }
  static void Kill(Player& member) { member.characterHealth->TakeDamage(1000); }
};

TEST_F(RagdollRestTest, TheDeadFallThenLieWhereTheyFellOutOfTheStep) {
  // Who dies: the ragdoll's root bone and the dead character's own object.
  struct Dead {
    // Refs and not pointers, because a dead character's objects can be destroyed while the test
    // runs; an empty Ref then fails an assertion.
    engine::Ref<engine::GameObject> hips;
    engine::Ref<engine::GameObject> character;
  };
  const struct {
    const char* name;
    std::function<Dead()> kill;
  } cases[] = {
      {"a team member",
       [this] {
         // The member is fetched once, before the blow, so the hips returned are those of the one
         // killed even if the list changes with the death.
         Player* member = TheCrew()->currentPlayers.front().Get();
         Kill(*member);
         return Dead{member->hipsJ, &member->GetGameObject()};
       }},
      {"an enemy",
       [this] {
         Enemy* enemy = World().FindObjectOfType<Enemy>();
         enemy->characterHealth->TakeDamage(1000);
         return Dead{&enemy->Hips->GetGameObject(), &enemy->GetGameObject()};
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartPlaying();
    ASSERT_TRUE(TheCrew()->currentPlayers.front() && World().FindObjectOfType<Enemy>());
    const Dead dead = c.kill();
    ASSERT_TRUE(dead.hips && dead.character);
    // The character's own origin serves as floor height and the hips' height before the fall as
    // the standing height; both are read before the first step after the kill.
    const float floor = dead.character->GetTransform().Position().y;
    const float standing = dead.hips->GetTransform().Position().y;
    Step(6);
    EXPECT_EQ(Simulated(*dead.hips), 15) << "its fifteen parts fall";
    EXPECT_LT(dead.hips->GetTransform().Position().y, standing) << "the hips drop";

    // The margin of 0.1 leaves room for the steps in which the rest takes effect once the longest
    // fall is over.
    ASSERT_TRUE(WaitUntil([&] { return Simulated(*dead.hips) == 0; }, RagdollRest::kLongestFall + 0.1));
    for (const engine::Joint* joint : dead.hips->GetComponentsInChildren<engine::Joint>()) {
      EXPECT_FALSE(joint->Enabled()) << joint->GetGameObject().Name() << " lets go";
    }
    const engine::Vec3 lying = dead.hips->GetTransform().Position();
    // The hips may sink 0.05 into the floor or lie up to 0.4 above it, since a body lying down has
    // some thickness.
    EXPECT_GT(lying.y, floor - 0.05f);
    EXPECT_LT(lying.y, floor + 0.4f) << "on the floor, not where it stood";
    // At sixty steps a second, 24 steps are 0.4 s, which stays inside that half second.
    Step(24);  // the enemy's remains go 2 s after its death, 0.5 s after the latest rest
    ASSERT_TRUE(dead.hips);
    const engine::Vec3 later = dead.hips->GetTransform().Position();
    EXPECT_NEAR(later.y, lying.y, 1e-4f) << "the resting parts stay where they lie, whatever their carrier does";
    EXPECT_NEAR(later.x, lying.x, 1e-4f);
    EXPECT_NEAR(later.z, lying.z, 1e-4f);
  }
}

TEST_F(RagdollRestTest, TheOldestFallingRagdollIsLaidDownFirst) {
  StartPlaying();
  const int extra = 3;
  // The victims are gathered before the first kill, because a death may change the list that would
  // otherwise be walked.
  std::vector<engine::Ref<Player>> dead;
  for (const engine::Ref<Player>& member : TheCrew()->currentPlayers) {
    if (static_cast<int>(dead.size()) == RagdollRest::kMostFalling + extra) break;
    dead.push_back(member);
  }
  ASSERT_EQ(static_cast<int>(dead.size()), RagdollRest::kMostFalling + extra);
  for (const engine::Ref<Player>& member : dead) {
    Kill(*member);
    // One step after each death gives every ragdoll a different age, so that there is an oldest.
    Step();
  }
  for (size_t i = 0; i < dead.size(); ++i) {
    // With three more deaths than may fall at once, deaths 0, 1 and 2 have been laid down with no
    // part simulated, and all later ones still fall with their fifteen parts.
    const bool oldest = static_cast<int>(i) < extra;
    EXPECT_EQ(Simulated(*dead[i]->hipsJ), oldest ? 0 : 15) << "death " << i;
  }
}

}  // namespace
