/*
 * Pins down the conventions of the maths helpers with worked values: angles in degrees, the
 * turning direction, the order in which Euler angles combine, and the answers for degenerate
 * input. Each test stands alone and shares no state. Rotations are judged by the angle between
 * them or by the vector they produce, not by their raw components.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Math.h"

namespace {

using engine::Vec3;

TEST(MathTest, Angles) {
  struct Case {
    Vec3 from, to;
    float unsignedAngle, signedAngle;
  } cases[] = {
      {{0, 0, 1}, {1, 0, 0}, 90, 90},  // +z towards +x is a positive turn about +y
      {{0, 0, 1}, {-1, 0, 0}, 90, -90},  {{0, 0, 1}, {0, 0, 1}, 0, 0},
      {{0, 0, 1}, {0, 0, -1}, 180, 180},  // opposite: zero sign counts as positive
      {{0, 0, 0}, {1, 0, 0}, 0, 0},       // zero vector
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(engine::Angle(c.from, c.to), c.unsignedAngle, 1e-3f);
    EXPECT_NEAR(engine::SignedAngle(c.from, c.to, engine::kUp), c.signedAngle, 1e-3f);
  }
}

TEST(MathTest, ApproximatelyAndNormalise) {
  // The tolerance grows with the values compared: 0.5 apart passes at a million, while 0.0001 does
  // not pass as zero.
  EXPECT_TRUE(engine::Approximately(0.0f, 0.0f));
  EXPECT_FALSE(engine::Approximately(0.0f, 0.0001f));
  EXPECT_TRUE(engine::Approximately(1000000.0f, 1000000.5f));
  // A vector this short has no dependable direction, so the result is exactly zero.
  EXPECT_EQ(engine::Normalized({1e-6f, 0, 0}), (Vec3{0, 0, 0}));
  EXPECT_NEAR(engine::Magnitude(engine::Normalized({3, 4, 0})), 1.0f, 1e-6f);
}

TEST(MathTest, EulerComposesZThenXThenYAndReadsBackInRange) {
  const engine::Quat q = engine::Euler(30, 45, 60);
  // The rightmost factor acts first: z, then x, then y.
  const engine::Quat manual = engine::AngleAxis(45, engine::kUp) * engine::AngleAxis(30, engine::kRight) *
                              engine::AngleAxis(60, engine::kForward);
  EXPECT_NEAR(engine::Angle(q, manual), 0.0f, 1e-3f);
  const Vec3 back = engine::EulerAngles(q);
  EXPECT_NEAR(back.x, 30, 1e-3f);
  EXPECT_NEAR(back.y, 45, 1e-3f);
  EXPECT_NEAR(back.z, 60, 1e-3f);
  // Angles read back as 0 to 360, so -90 returns as 270.
  const Vec3 negative = engine::EulerAngles(engine::Euler(0, -90, 0));
  EXPECT_NEAR(negative.y, 270, 1e-3f);
  const Vec3 turned = engine::Euler(0, 90, 0) * engine::kForward;
  EXPECT_NEAR(turned.x, 1, 1e-5f);
}

TEST(MathTest, LookRotationEdgeCases) {
  EXPECT_NEAR(engine::Angle(engine::LookRotation({0, 0, 0}), engine::Identity()), 0.0f, 1e-4f);
  const Vec3 forward = engine::LookRotation({1, 0, 0}) * engine::kForward;
  EXPECT_NEAR(forward.x, 1, 1e-5f);
  const Vec3 down = engine::LookRotation({0, -1, 0}) * engine::kForward;  // up parallel to forward
  EXPECT_NEAR(down.y, -1, 1e-5f);
  EXPECT_FALSE(std::isnan(down.x));
}

TEST(MathTest, RotateTowardsDoesNotOvershoot) {
  const Vec3 step = engine::RotateTowards({0, 0, 1}, {1, 0, 0}, 10 * engine::kDeg2Rad, 0);
  EXPECT_NEAR(engine::Angle(step, {0, 0, 1}), 10, 1e-3f);
  // 3.2 radians exceeds the quarter turn needed, so the direction stops at the target. The length
  // may grow by only 0.5, from 1 to 1.5, short of the target's 2.
  const Vec3 arrive = engine::RotateTowards({0, 0, 1}, {2, 0, 0}, 3.2f, 0.5f);
  EXPECT_NEAR(engine::Angle(arrive, {1, 0, 0}), 0, 1e-3f);
  EXPECT_NEAR(engine::Magnitude(arrive), 1.5f, 1e-5f);
}

}  // namespace
