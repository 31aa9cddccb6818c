/*
 * Steps tweens through frames of a fixed 0.1 s and checks the moved value, the handle's active
 * state and the completion count against hand-worked numbers. Tests make fresh objects through the
 * world fixture, start a tween with chained setters, advance with Step and read the target back. A
 * handle stays active until its tween finishes, is killed or loses its target. The default ease is
 * not linear, so tests that need simple fractions midway set Linear.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "support/WorldFixture.h"

namespace {

using engine::Tween;
using engine::Tweens;
using engine::Vec3;

constexpr double kDt = 0.1;

class TweenTest : public testing_support::WorldFixture {
 protected:
  engine::Transform& Target() { return Create("target")->GetTransform(); }
  float X(const engine::Transform& t) const { return t.LocalPosition().x; }
};

TEST_F(TweenTest, DelayThenDurationWithStartReadAfterTheDelay) {
  // Delay 0.3 and duration 1 take 13 frames; at frame 8, 0.8 s have passed, 0.5 s of them moving,
  // so x = 2 + 10 * 0.5 = 7. With zero duration the target stays at 2 through frame 4 and jumps to
  // 12 in frame 5, when the delay ends.
  struct Case {
    float delay;
    float duration;
    int framesToFinish;
    int probeFrame;
    float probeX;  // linear from the position at the end of the delay (2) to 12
  } cases[] = {
      {0.0f, 0.5f, 5, 2, 6.0f},
      {1.0f, 0.5f, 15, 12, 6.0f},
      {0.3f, 1.0f, 13, 8, 7.0f},
      {0.5f, 0.0f, 5, 4, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "delay " << c.delay << " duration " << c.duration);
    engine::Transform& target = Target();
    int completions = 0;
    Tween tween = Tweens::LocalMove(target, {12, 0, 0}, c.duration)
                      .SetDelay(c.delay)
                      .SetEase(engine::Ease::Linear)
                      .OnComplete([&] { ++completions; });
    target.SetLocalPosition({2, 0, 0});  // moved before the tween starts: it starts from here
    for (int frame = 1; frame <= c.framesToFinish; ++frame) {
      Step(1, kDt);
      if (frame == c.probeFrame) {
        EXPECT_NEAR(X(target), c.probeX, 1e-4f);
      }
      if (frame < c.framesToFinish) {
        ASSERT_TRUE(tween.IsActive()) << "frame " << frame;
        ASSERT_EQ(completions, 0);
      }
    }
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(tween);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(X(target), 12.0f);
    Step(2, kDt);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(TweenTest, DefaultEaseIsOutQuadOnGameTime) {
  engine::Transform& target = Target();
  Tweens::LocalMove(target, {8, 0, 0}, 1.0f);
  Step(5, kDt);
  // Halfway, out-quad gives 1 - (1 - 0.5)^2 = 0.75, where linear would give 0.5.
  EXPECT_NEAR(X(target), 8.0f * 0.75f, 1e-4f);

  engine::Time::SetTimeScale(0);
  Step(3, kDt);
  EXPECT_NEAR(X(target), 6.0f, 1e-4f);  // frozen with game time

  engine::Transform& unscaled = Target();
  // SetUpdate(true) makes the tween ignore the time scale, which is still 0 here: 0.1 of 0.2 s is
  // half the way.
  Tweens::LocalMove(unscaled, {1, 0, 0}, 0.2f).SetEase(engine::Ease::Linear).SetUpdate(true);
  Step(1, kDt);
  EXPECT_NEAR(X(unscaled), 0.5f, 1e-4f);
}

TEST_F(TweenTest, KillHalfWayWithAndWithoutCompleting) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete ? "completing" : "not completing");
    engine::Transform& target = Target();
    int completions = 0;
    Tween tween =
        Tweens::LocalMove(target, {10, 0, 0}, 1.0f).SetEase(engine::Ease::Linear).OnComplete([&] { ++completions; });
    Step(5, kDt);
    tween.Kill(complete);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_NEAR(X(target), complete ? 10.0f : 5.0f, 1e-4f);
    EXPECT_EQ(completions, complete ? 1 : 0);
    tween.Kill(true);  // no longer active: nothing happens
    Step(10, kDt);
    EXPECT_NEAR(X(target), complete ? 10.0f : 5.0f, 1e-4f);
    EXPECT_EQ(completions, complete ? 1 : 0);
  }
}

TEST_F(TweenTest, KillWithCompletingBeforeTheStartReadsStartValuesAndJumps) {
  engine::Transform& target = Target();
  target.SetLocalScale({2, 2, 2});
  // The 5 s delay has not run, so the tween has not started moving; completing it must still land
  // on the end scale.
  Tween tween = Tweens::Scale(target, {4, 4, 4}, 1.0f).SetDelay(5);
  tween.Kill(true);
  EXPECT_EQ(target.LocalScale(), Vec3(4, 4, 4));
}

TEST_F(TweenTest, ActiveInsideItsOwnCallbackAndCompletingThereRunsItOnce) {
  engine::Transform& target = Target();
  int completions = 0;
  bool activeInside = false;
  // Declared before it is assigned because the callback captures the handle by reference and uses
  // it while the tween is completing.
  Tween tween;
  tween = Tweens::LocalMove(target, {1, 0, 0}, 0.2f).OnComplete([&] {
    ++completions;
    activeInside = tween.IsActive();
    // Completing from inside the callback must not call it again, or it would recurse; the count
    // of 1 below checks that.
    tween.Kill(true);
  });
  Step(2, kDt);
  EXPECT_TRUE(activeInside);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, TweenMadeDuringThePassFirstMovesInTheNextOne) {
  engine::Transform& first = Target();
  engine::Transform& second = Target();
  Tween chained;
  Tweens::LocalMove(first, {1, 0, 0}, 0.1f).OnComplete([&] {
    // Created while the first tween completes in frame 1. It stays at 0 for that frame and covers
    // 0.1 of its 0.2 s in the next, giving 0.5.
    chained = Tweens::LocalMove(second, {1, 0, 0}, 0.2f).SetEase(engine::Ease::Linear);
  });
  Step(1, kDt);
  EXPECT_FLOAT_EQ(X(first), 1.0f);
  EXPECT_TRUE(chained.IsActive());
  EXPECT_FLOAT_EQ(X(second), 0.0f);
  Step(1, kDt);
  EXPECT_NEAR(X(second), 0.5f, 1e-4f);
}

TEST_F(TweenTest, DestroyedTargetStopsTheTweenQuietly) {
  engine::GameObject* object = Create("doomed");
  int completions = 0;
  Tween tween = Tweens::Move(object->GetTransform(), {5, 0, 0}, 0.5f).OnComplete([&] { ++completions; });
  Step(2, kDt);
  World().Destroy(object);
  EXPECT_TRUE(tween.IsActive());  // the object lives until the end of the frame
  // Only 0.3 of the 0.5 s have passed after this frame, so the tween ends because its target is
  // gone, not because its time ran out.
  Step(1, kDt);
  EXPECT_FALSE(tween.IsActive());
  tween.Kill(true);
  Step(10, kDt);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, RotationsGoTheShortWayPerAxis) {
  engine::Transform& target = Target();
  target.SetLocalEulerAngles({0, 350, 0});
  // From 350 to 10 is +20 by the short way, so halfway is 360, the same as 0. DeltaAngle lets the
  // check hold on either side of the wrap.
  Tweens::LocalRotate(target, {0, 10, 0}, 1.0f).SetEase(engine::Ease::Linear);
  Step(5, kDt);
  EXPECT_NEAR(engine::DeltaAngle(0, target.LocalEulerAngles().y), 0.0f, 1e-3f);  // through 0, not 180
  Step(5, kDt);
  EXPECT_NEAR(target.LocalEulerAngles().y, 10.0f, 1e-3f);

  engine::Transform& parent = Target();
  parent.SetEulerAngles({0, 90, 0});
  engine::Transform& child = Create("child", &parent)->GetTransform();
  // Rotate aims at a world angle: 180 in the world under a parent turned by 90 leaves 90 locally.
  Tweens::Rotate(child, {0, 180, 0}, 0.5f);
  Step(5, kDt);
  EXPECT_NEAR(child.EulerAngles().y, 180.0f, 1e-3f);
  EXPECT_NEAR(child.LocalEulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
  engine::Transform& restart = Target();
  engine::Transform& yoyo = Target();
  // Three passes of 0.4 s take 12 frames and the yoyo's two take 8, hence the steps of 5, 3 and 4.
  // The yoyo ends back at 0, the restarting loop at 1.
  Tweens::LocalMove(restart, {1, 0, 0}, 0.4f).SetEase(engine::Ease::Linear).SetLoops(3);
  Tween back =
      Tweens::LocalMove(yoyo, {1, 0, 0}, 0.4f).SetEase(engine::Ease::Linear).SetLoops(2, engine::LoopType::Yoyo);
  Step(5, kDt);  // 0.5 s: second pass, a quarter in
  EXPECT_NEAR(X(restart), 0.25f, 1e-4f);
  EXPECT_NEAR(X(yoyo), 0.75f, 1e-4f);
  Step(3, kDt);
  EXPECT_FALSE(back.IsActive());
  EXPECT_NEAR(X(yoyo), 0.0f, 1e-4f);
  Step(4, kDt);
  EXPECT_NEAR(X(restart), 1.0f, 1e-4f);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ValueTweensBlendAnyValueThroughGetterAndSetter) {
  engine::GameObject* owner = Create("owner");
  engine::Color colour{1, 0, 0, 1};
  Tweens::Value<engine::Color>(
      owner, [&] { return colour; }, [&](engine::Color c) { colour = c; }, engine::Color{0, 0, 1, 0}, 0.4f)
      .SetEase(engine::Ease::Linear);
  Step(1, kDt);
  EXPECT_NEAR(colour.r, 0.75f, 1e-5f);
  EXPECT_NEAR(colour.b, 0.25f, 1e-5f);
  EXPECT_NEAR(colour.a, 0.75f, 1e-5f);
  World().Destroy(owner);
  Step(1, kDt);  // the owner lives until the end of this frame, after the tween step
  EXPECT_NEAR(colour.r, 0.5f, 1e-5f);
  Step(2, kDt);
  EXPECT_NEAR(colour.r, 0.5f, 1e-5f);  // the setter never runs once the owner is gone
}

}  // namespace
