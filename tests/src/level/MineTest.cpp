/*
 * Lets characters touch mines and follows the blast to its end: one victim dies, the visible mine
 * is hidden, a boom effect appears, the blast swells, and the whole bomb is destroyed. AddBomb
 * builds the parts, and the tests then step until isIdling turns false, so their timing starts
 * from the contact.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Prefab.h"
#include "level/Mine.h"
#include "support/CrowdFixture.h"

namespace {

class MineTest : public testing_support::CrowdFixture {
 protected:
  // Done here so that the handler, which captures the fixture, is also removed when an assertion
  // ends a test early.
  void TearDown() override {
    Player::OnDie().Remove(this);
    CrowdFixture::TearDown();
  }
  /// A bomb: its root, the trigger with the Mine, the part that swells and the visible mine.
  void AddBomb(const std::string& name, const engine::Vec3& at, float explodingSpeed) {
    engine::GameObject* root = AddObject(name, at);
    engine::GameObject* trigger = AddObject("Trigger", {0, 0, 0}, root);
    auto* zone = trigger->AddComponent<engine::SphereCollider>();
    zone->SetTrigger(true);
    zone->SetRadius(0.4f);
    engine::GameObject* blast = AddObject("Blast", {0, 0, 0}, root);
    blast->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
    engine::GameObject* look = AddObject("Look", {0, 0.1f, 0}, root);
    auto* mine = trigger->AddComponent<Mine>();
    // The Mine sits on a child, so it needs the root to take the whole bomb away and not just its
    // trigger.
    mine->bombRoot = root;
    mine->mine = &blast->GetTransform();
    mine->mineMesh = look->AddComponent<engine::MeshRenderer>();
    mine->BoomVFX = engine::Prefab::FromObject(boom);
    // This multiplies the starting scale, so a blast at 0.5 ends at 2.0.
    mine->multiplayerRadius = 4;
    // The value acts as a duration in seconds: 0.5 leaves the blast half grown after 0.25 seconds,
    // and 0 makes it full at once.
    mine->explodingSpeed = explodingSpeed;
  }
  Mine* MineOf(const std::string& name) { return Live(name + "/Trigger")->GetComponent<Mine>(); }
  float BlastScale(const std::string& name) { return Live(name + "/Blast")->GetTransform().LocalScale().x; }
  int Booms() {
    int n = 0;
    for (engine::GameObject* object : World().Objects()) n += object->Name() == "Boom" && object->IsLive() ? 1 : 0;
    return n;
  }
  engine::GameObject* boom = World().CreateTemplateObject("Boom");
  std::vector<Player*> deaths;
};

// Both characters stand inside the trigger, 0.15 apart, and the test accepts either as the one
// victim.
TEST_F(MineTest, OnlyTheFirstCharacterDiesAndTheBlastSwellsThenGoes) {
  AddCharacter("a", CharacterType::playerTeam, {0, 0, 3});
  AddCharacter("b", CharacterType::none, {0.15f, 0, 3});
  AddBomb("Bomb", {0, 0, 3}, 0.5f);
  AddBomb("Quiet", {4, 0, 3}, 0.5f);
  // The crate has a body and a collider and overlaps the second bomb's trigger, so that bomb is
  // given a contact to ignore.
  engine::GameObject* crate = AddObject("Crate", {4, 0.2f, 3});
  crate->AddComponent<engine::Rigidbody>()->SetKinematic(true);
  crate->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
  StartLevel();
  Player::OnDie().Add(this, [this](Player* player) { deaths.push_back(player); });
  engine::Ref<engine::GameObject> bomb = Live("Bomb");
  while (MineOf("Bomb")->isIdling && World().Clock().frameCount < 10) Step();
  // The loop above gives up after ten frames, so this fails if the contact did not come.
  ASSERT_FALSE(MineOf("Bomb")->isIdling);
  ASSERT_EQ(deaths.size(), 1u);
  EXPECT_FALSE(deaths[0]->characterHealth->isAlive);
  EXPECT_FALSE(MineOf("Bomb")->mineMesh->Enabled());
  EXPECT_EQ(Booms(), 1);
  StepSeconds(0.25);
  // Half way is 0.5 + 1.5 * 0.5 = 1.25. The scale grows by about 0.05 a frame, so the tolerance
  // allows two frames.
  EXPECT_NEAR(BlastScale("Bomb"), 0.5f + (2.0f - 0.5f) * 0.5f, 0.1f);  // half way to four times its size
  StepSeconds(0.3);
  EXPECT_FALSE(bomb);
  EXPECT_EQ(deaths.size(), 1u);
  EXPECT_TRUE(MineOf("Quiet")->isIdling);  // a crate is no victim
  EXPECT_EQ(Booms(), 1);
}

TEST_F(MineTest, WithoutSwellingTimeTheBlastIsFullAtOnceAndGoneAFrameLater) {
  AddCharacter("a", CharacterType::playerTeam, {0, 0, 3});
  AddBomb("Bomb", {0, 0, 3}, 0);
  StartLevel();
  engine::Ref<engine::GameObject> bomb = Live("Bomb");
  while (MineOf("Bomb")->isIdling && World().Clock().frameCount < 10) Step();
  ASSERT_FALSE(MineOf("Bomb")->isIdling);
  // Read without another step, so the full size must be reached in the very frame that set the
  // mine off.
  EXPECT_FLOAT_EQ(BlastScale("Bomb"), 2.0f);
  Step();
  EXPECT_FALSE(bomb);
}

}  // namespace
