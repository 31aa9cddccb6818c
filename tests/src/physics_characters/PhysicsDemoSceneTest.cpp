#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/SceneManager.h"
#include "physics_characters/CrowdController.h"
#include "physics_characters/TakableObstacle.h"
#include "physics_characters/demo/CrowdFinishZone.h"
#include "physics_characters/demo/PhysicsCrowdOwner.h"
#include "support/WorldFixture.h"

namespace {

class PhysicsDemoSceneTest : public testing_support::WorldFixture {};

// Thirty seconds of the demo headless: the crowd gathers its candidates on the
// way, carries and throws the crate, and retires member by member at the finish.
TEST_F(PhysicsDemoSceneTest, TheCrowdGathersThrowsTheCrateAndFinishes) {
  engine::LogCapture log;
  testing::internal::CaptureStderr();
  ASSERT_TRUE(engine::SceneManager::LoadScene("PhysicsDemo"));
  Step();
  CrowdController* crowd = World().FindObjectOfType<CrowdController>();
  ASSERT_NE(crowd, nullptr);
  engine::Ref<engine::GameObject> anchor(&crowd->CrowdMoveController()->GetGameObject());
  engine::Ref<engine::GameObject> crate(World().Find("Crate"));
  ASSERT_TRUE(anchor && crate);
  const engine::Vec3 anchorStart = anchor->GetTransform().Position();
  const engine::Vec3 crateStart = crate->GetTransform().Position();
  bool empty = false;
  crowd->OnCrowdEmpty.Add(this, [&] { empty = true; });

  size_t largestCrowd = 0;
  for (int frame = 0; frame < 30 * 60; ++frame) {
    Step();
    largestCrowd = std::max(largestCrowd, crowd->CustomInputHandlers().size());
  }
  const std::string diagnostics = testing::internal::GetCapturedStderr();

  EXPECT_EQ(diagnostics.find("[error]"), std::string::npos) << diagnostics;
  EXPECT_EQ(diagnostics.find("[warning]"), std::string::npos) << diagnostics;
  EXPECT_EQ(largestCrowd, 5u);
  EXPECT_GT(glm::distance(anchor->GetTransform().Position(), anchorStart), 25.0f);
  EXPECT_GE(World().FindObjectOfType<PhysicsCrowdOwner>()->_throws, 1);
  EXPECT_GE(log.Count("2"), 1);  // an obstacle was taken
  EXPECT_GT(glm::distance(crate->GetTransform().Position(), crateStart), 5.0f);
  EXPECT_EQ(World().FindObjectOfType<CrowdFinishZone>()->_finished, 5);
  EXPECT_TRUE(empty);
  EXPECT_TRUE(crowd->CustomInputHandlers().empty());
  EXPECT_FALSE(anchor->ActiveSelf());
}

// Reloading the scene mid-run leaves delayed releases and detached effects of
// the old scene to run out harmlessly.
TEST_F(PhysicsDemoSceneTest, ReloadsWhileCarrying) {
  testing::internal::CaptureStderr();
  ASSERT_TRUE(engine::SceneManager::LoadScene("PhysicsDemo"));
  StepSeconds(11);
  ASSERT_TRUE(World().Find("Crate")->GetComponent<TakableObstacle>()->_isTaking);
  ASSERT_TRUE(engine::SceneManager::LoadScene("PhysicsDemo"));
  StepSeconds(8);
  const std::string diagnostics = testing::internal::GetCapturedStderr();
  EXPECT_EQ(diagnostics.find("[error]"), std::string::npos) << diagnostics;
  EXPECT_GE(World().FindObjectOfType<PhysicsCrowdOwner>()->_throws, 1);
}

// The owner shuts its characters down as the world goes, while one still carries the crate.
TEST_F(PhysicsDemoSceneTest, EndsWhileCarrying) {
  ASSERT_TRUE(engine::SceneManager::LoadScene("PhysicsDemo"));
  StepSeconds(11);
  ASSERT_TRUE(World().Find("Crate")->GetComponent<TakableObstacle>()->_isTaking);
}

}  // namespace
