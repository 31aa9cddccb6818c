/*
 * Checks the guarded tween helpers on an empty handle, a running tween and a finished one.
 * SafeKill reports whether it stopped anything, and its flag decides if the tween jumps to its end
 * and fires its completion.
 */
#include <gtest/gtest.h>

#include "core/TweenExtensions.h"
#include "engine/tween/Tweens.h"
#include "support/WorldFixture.h"

namespace {

using Tallow::Extensions::TweenExtensions;

class TweenExtensionsTest : public testing_support::WorldFixture {};

TEST_F(TweenExtensionsTest, NoTweenIsNeitherActiveNorKillable) {
  engine::Tween none;
  EXPECT_FALSE(TweenExtensions::IsSafeActive(none));
  EXPECT_FALSE(TweenExtensions::SafeKill(none, true));
}

TEST_F(TweenExtensionsTest, SafeKillStopsOnceAndCompletesOnlyWhenAsked) {
  for (bool complete : {false, true}) {
    engine::Transform& target = World().CreateGameObject("t")->GetTransform();
    int completions = 0;
    engine::Tween tween = engine::Tweens::LocalMove(target, {2, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    // 0.2 s of a 1 s move: the tween is still running and x is short of 2, so reaching 2 below can
    // only come from completing it.
    Step(2, 0.1);
    EXPECT_TRUE(TweenExtensions::IsSafeActive(tween));
    EXPECT_TRUE(TweenExtensions::SafeKill(tween, complete));
    EXPECT_FALSE(TweenExtensions::IsSafeActive(tween));
    EXPECT_EQ(completions, complete ? 1 : 0);
    EXPECT_EQ(target.LocalPosition().x == 2.0f, complete);
    EXPECT_FALSE(TweenExtensions::SafeKill(tween, true));  // already killed: nothing happens
    EXPECT_EQ(completions, complete ? 1 : 0);
  }
}

TEST_F(TweenExtensionsTest, FinishedTweenIsNotKilledAgain) {
  engine::Transform& target = World().CreateGameObject("t")->GetTransform();
  int completions = 0;
  engine::Tween tween = engine::Tweens::LocalMove(target, {2, 0, 0}, 0.1f).OnComplete([&] { ++completions; });
  // 0.2 s outlasts the 0.1 s move, which completes by itself; the kill then returns false and the
  // count stays at 1.
  Step(2, 0.1);
  EXPECT_FALSE(TweenExtensions::SafeKill(tween, true));
  EXPECT_EQ(completions, 1);
}

}  // namespace
