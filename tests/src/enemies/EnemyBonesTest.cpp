// The shipped enemy's animated bones: out of the physics step while it lives,
// yet found by every cast; a ragdoll that meets the ground once it dies.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "enemies/Enemy.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/TemplateLibrary.h"
#include "game/GameData.h"
#include "support/WorldFixture.h"

namespace {

using engine::Vec3;

// A layer index, not a mask: the casts below shift it into a bit (1u << 13), while SetLayer takes
// it as it stands.
constexpr int kRagdollLayer = 13;

class EnemyBonesTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    Create("GameData")->AddComponent<GameData>();
    engine::GameObject* ground = Create("ground");
    // The box is 1 high and centred at -0.5, so its top lies at y = 0; the heights expected below
    // count from there.
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({20, 1, 20});
    World().Instantiate(World().GetSystem<engine::TemplateLibrary>().Get("prefabs/enemy.json"));
    Step(3);
    enemy = World().FindObjectOfType<Enemy>();
    ASSERT_NE(enemy, nullptr);
    for (const auto& joint : enemy->joints) bones.push_back(joint->GetComponent<engine::Rigidbody>());
    // The hips are not taken from the joints list, so they are appended here; 15 therefore means
    // 14 joints plus the hips.
    bones.push_back(enemy->Hips.Get());
    ASSERT_EQ(bones.size(), 15u);
  }

  Enemy* enemy = nullptr;
  std::vector<engine::Rigidbody*> bones;
};

TEST_F(EnemyBonesTest, LivingBonesMeetNothingButCastsFindEveryOne) {
  for (engine::Rigidbody* bone : bones) {
    SCOPED_TRACE(bone->GetGameObject().Name());
    EXPECT_TRUE(bone->IsKinematic());
    EXPECT_FALSE(bone->IsSimulated());
    engine::Collider* box = bone->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    const Vec3 centre = bone->GetTransform().TransformPoint(box->Center());
    // A sphere of 0.01 at the box's own centre may also touch a neighbouring bone that overlaps
    // there, so the test looks for this box among the results instead of expecting a single one.
    const std::vector<engine::Collider*> found = engine::Physics::OverlapSphere(centre, 0.01f, 1u << kRagdollLayer);
    EXPECT_NE(std::find(found.begin(), found.end(), box), found.end());
  }
  engine::RaycastHit hit;
  const Vec3 head = enemy->joints[1]->GetTransform().Position();
  ASSERT_TRUE(engine::Physics::Raycast(head + Vec3{0, 3, 0}, {0, -1, 0}, hit, 10.0f, 1u << kRagdollLayer));
  EXPECT_EQ(hit.collider->GetGameObject().Name(), "headJ");

  // A body on the ragdolls' own layer, which meets bones, falls through the living enemy onto the ground.
  engine::GameObject* ball = Create("ball");
  ball->SetLayer(kRagdollLayer);
  ball->GetTransform().SetPosition(head + Vec3{0, 1, 0});
  ball->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
  ball->AddComponent<engine::Rigidbody>();
  StepSeconds(1.5);
  // The ball has a radius of 0.1, so at rest on the ground its centre is at 0.1. Had a bone held
  // it up, it would sit higher.
  EXPECT_NEAR(ball->GetTransform().Position().y, 0.1f, 0.02f);
}

TEST_F(EnemyBonesTest, DeathTurnsTheBonesIntoARagdollOnTheGround) {
  enemy->characterHealth->TakeDamage(100);
  // No step is run first, so the bones must already be switched over when TakeDamage returns.
  for (engine::Rigidbody* bone : bones) {
    SCOPED_TRACE(bone->GetGameObject().Name());
    EXPECT_FALSE(bone->IsKinematic());
    EXPECT_TRUE(bone->IsSimulated());
  }
  StepSeconds(1.5);
  for (engine::Rigidbody* bone : bones) {
    SCOPED_TRACE(bone->GetGameObject().Name());
    EXPECT_GT(bone->GetTransform().Position().y, -0.05f);  // lying on the ground, not through it
    EXPECT_LT(bone->GetTransform().Position().y, 0.6f);    // not standing either
  }
}

}  // namespace
