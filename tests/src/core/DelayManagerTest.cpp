/*
 * Exercises delayed callbacks by queuing a lambda and then stepping the fixture's frames, so that
 * each test can tell "not yet" from "exactly once". The checks cover when a request may first run,
 * cancelling through its handle, scaled against real time, and survival across a scene load.
 */
#include <gtest/gtest.h>

#include "core/DelayManager.h"
#include "engine/scene/SceneManager.h"
#include "game/GameStateController.h"
#include "support/WorldFixture.h"

namespace {

class DelayManagerTest : public testing_support::WorldFixture {};

TEST_F(DelayManagerTest, ZeroDelayRunsNextFrameNeverInsideTheCall) {
  int calls = 0;
  DelayManager::Instance()->ExecuteInTime(0, [&] { ++calls; });
  EXPECT_EQ(calls, 0);
  Step();
  EXPECT_EQ(calls, 1);
}

TEST_F(DelayManagerTest, StoppedRequestsNeverRun) {
  int calls = 0;
  DelayManager* delays = DelayManager::Instance();
  engine::RoutineHandle handle = delays->ExecuteInOneFrame([&] { ++calls; });
  delays->StopExecuter(handle);
  delays->StopExecuter({});  // no handle: nothing happens
  Step(2);
  EXPECT_EQ(calls, 0);
}

TEST_F(DelayManagerTest, EndOfFrameRunsInTheSameFrame) {
  int calls = 0;
  DelayManager::Instance()->ExecuteInEndOnFrame([&] { ++calls; });
  EXPECT_EQ(calls, 0);
  Step();
  EXPECT_EQ(calls, 1);
}

TEST_F(DelayManagerTest, TimeScaleAffectsOnlyTheScaledWait) {
  engine::Time::SetTimeScale(0.5f);
  double scaledAt = -1;
  double unscaledAt = -1;
  // At a time scale of 0.5, one scaled second takes two real ones, so this lands near 2.0 while
  // the unscaled wait lands near 1.0.
  DelayManager::Instance()->ExecuteInTime(1, [&] { scaledAt = engine::Time::RealtimeSinceStartup(); });
  DelayManager::Instance()->ExecuteInTimeUnscaled(1, [&] { unscaledAt = engine::Time::RealtimeSinceStartup(); });
  StepSeconds(3);
  EXPECT_NEAR(scaledAt, 2.0, 0.02);
  EXPECT_NEAR(unscaledAt, 1.0, 0.02);
}

TEST_F(DelayManagerTest, RequestsSurviveASceneReload) {
  int calls = 0;
  DelayManager::Instance()->ExecuteInTime(1, [&] { ++calls; });
  ASSERT_TRUE(engine::SceneManager::LoadScene("GameScene"));
  Step();
  // The game scene holds its time behind the main menu; play starts it again.
  using Tallow::Game::EGameState;
  ASSERT_TRUE(Tallow::Game::GameStateController::Instance()->SetState(EGameState::GAME_ACTIVE, false));
  // 0.9 s and then 0.2 s bracket the one-second wait: nothing may run before 1 s, and one call
  // must have come by 1.1 s.
  StepSeconds(0.9);
  EXPECT_EQ(calls, 0);
  StepSeconds(0.2);
  EXPECT_EQ(calls, 1);
}

}  // namespace
