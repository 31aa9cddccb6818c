/*
 * Follows the loading bar from the first frame of the loading scene to the switch into the game
 * scene, at 60 and at 20 frames per second. One test samples the fill frame by frame up to the
 * switch, the other looks once at the halfway point.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/GameData.h"
#include "game/Loading.h"
#include "support/WorldFixture.h"

namespace {

using namespace engine;

class LoadingTest : public testing_support::WorldFixture, public ::testing::WithParamInterface<double> {};

TEST_P(LoadingTest, BarCreepsForTwoSecondsAndIsFullWhenTheGameSceneIsRequested) {
  const double dt = GetParam();
  SceneSystem& scenes = World().GetSystem<SceneSystem>();
  ASSERT_TRUE(scenes.LoadScene("Loading"));
  Step(1, dt);
  ASSERT_EQ(scenes.ActiveScene().buildIndex, 0);
  Loading* loading = World().FindObjectOfType<Loading>();
  ASSERT_NE(loading, nullptr);
  Ref<Image> bar = loading->loadingBar;
  ASSERT_TRUE(bar);

  float lastFill = 0;
  double requestedAt = -1;
  // The five-second limit ends the loop if the game scene never arrives, so a fault fails the
  // checks below instead of hanging.
  while (scenes.ActiveScene().name == "Loading" && World().Clock().realtime < 5) {
    ASSERT_TRUE(bar);
    lastFill = bar->FillAmount();
    if (World().Clock().realtime < 1.9) {
      EXPECT_LT(lastFill, 1.0f) << "at " << World().Clock().realtime;
    }
    // Fill and time are taken before the step, so when the loop ends they describe the last frame
    // spent in the loading scene.
    requestedAt = World().Clock().realtime;
    Step(1, dt);
  }
  EXPECT_EQ(scenes.ActiveScene().name, "GameScene");
  EXPECT_EQ(lastFill, 1.0f) << "full in the frame that asked for the game scene";
  // The request can fall on a frame boundary near two seconds, hence a tolerance of one frame.
  EXPECT_NEAR(requestedAt, 2.0, dt + 1e-6);
  EXPECT_FALSE(bar) << "the loading scene is gone";
}

TEST_P(LoadingTest, BarIsPartlyFilledMidway) {
  ASSERT_TRUE(World().GetSystem<SceneSystem>().LoadScene("Loading"));
  StepSeconds(1.0, GetParam());
  const float fill = World().FindObjectOfType<Loading>()->loadingBar->FillAmount();
  EXPECT_GT(fill, 0.0f);
  EXPECT_LT(fill, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, LoadingTest, ::testing::Values(1.0 / 60.0, 1.0 / 20.0));

}  // namespace
