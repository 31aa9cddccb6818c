/*
 * Checks easing curves as plain functions of progress: exact values at and beyond both ends, known
 * points in between, and the overshoot of the back curves.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (Ease ease :
       {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic,
        Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InBack, Ease::OutBack, Ease::InOutBack}) {
    SCOPED_TRACE(static_cast<int>(ease));
    EXPECT_EQ(engine::ApplyEase(ease, 0.0f), 0.0f);
    EXPECT_EQ(engine::ApplyEase(ease, 1.0f), 1.0f);
    // Progress outside 0 to 1 is held at the nearer end, also for the back curves, whose values
    // leave that range along the way.
    EXPECT_EQ(engine::ApplyEase(ease, -0.5f), 0.0f);
    EXPECT_EQ(engine::ApplyEase(ease, 1.5f), 1.0f);
    // Continuous at the ends: no jump on the first or last frame.
    EXPECT_NEAR(engine::ApplyEase(ease, 1e-4f), 0.0f, 1e-2f);
    EXPECT_NEAR(engine::ApplyEase(ease, 1.0f - 1e-4f), 1.0f, 1e-2f);
  }
}

TEST(EaseTest, MidpointsHaveTheCurvesShape) {
  struct Case {
    Ease ease;
    float t;
    // Worked from the formulas: out-quad at 0.5 is 1 - 0.5 * 0.5 = 0.75, in-out-quad at 0.25 is 2
    // * 0.25 * 0.25 = 0.125, and out-sine at a third is the sine of 30 degrees, 0.5.
    float expected;
  } cases[] = {
      {Ease::Linear, 0.5f, 0.5f},       {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InQuad, 0.5f, 0.25f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.5f, 0.5f},      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutSine, 0.5f, 0.5f},    {Ease::OutSine, 1.0f / 3.0f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(engine::ApplyEase(c.ease, c.t), c.expected, 1e-5f);
  }
  // Out-back overshoots its end on the way, in-back dips below its start.
  EXPECT_GT(engine::ApplyEase(Ease::OutBack, 0.7f), 1.0f);
  EXPECT_LT(engine::ApplyEase(Ease::InBack, 0.3f), 0.0f);
}

}  // namespace
