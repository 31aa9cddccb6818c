// Parting discs over a grid: pairs part to the packed spacing wherever they
// stand on the grid, a pack on one spot spreads out, and the push that
// reaches the parted place is capped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "crowd/GridParting.h"

namespace {

constexpr float kRadius = 0.25f;
// The spacing two of these equal discs are expected to end at: the sum of their radii, 0.5, scaled
// by kPacked.
constexpr float kReach = 2 * kRadius * GridParting::kPacked;
constexpr float kDt = 0.02f;

// Place and start are the same point, so a fresh disc counts as not yet moved and Push has nothing
// to do for it.
GridParting::Disc At(float x, float z) { return {x, z, x, z, kRadius}; }

float Apart(const GridParting::Disc& a, const GridParting::Disc& b) { return std::hypot(b.x - a.x, b.z - a.z); }

TEST(GridPartingTest, APairPartsToThePackedSpacingAroundItsMiddle) {
  struct Case {
    const char* name;
    float ax, az, bx, bz;
    float expected;  // apart afterwards
  };
  // The overlapping pair starts 0.1 apart around x = 0. The diagonal pair sits on either side of
  // 0.5 in both x and z. The last pair is already beyond kReach, so its expected distance is the
  // one it starts with.
  const Case cases[] = {
      {"overlapping", -0.05f, 0, 0.05f, 0, kReach},
      {"across a cell border below zero", -0.52f, -3.01f, -0.45f, -2.98f, kReach},
      {"on one spot", 1, 1, 1, 1, kReach},
      {"diagonal neighbours", 0.49f, 0.49f, 0.51f, 0.51f, kReach},
      {"just far enough", 0, 0, kReach + 0.01f, 0, kReach + 0.01f},
  };
  GridParting parting;
  for (const Case& c : cases) {
    std::vector<GridParting::Disc> discs{At(c.ax, c.az), At(c.bx, c.bz)};
    parting.Part(discs);
    EXPECT_NEAR(Apart(discs[0], discs[1]), c.expected, 1e-5f) << c.name;
    // An unchanged sum of the two places means an unchanged middle: what one disc gives way, the
    // other gives in the opposite direction.
    EXPECT_NEAR(discs[0].x + discs[1].x, c.ax + c.bx, 1e-5f) << c.name;
    EXPECT_NEAR(discs[0].z + discs[1].z, c.az + c.bz, 1e-5f) << c.name;
  }
}

TEST(GridPartingTest, APackOnOneSpotSpreadsOutOverSteps) {
  // Seven by seven, a centimetre apart, astride both axes.
  std::vector<GridParting::Disc> discs;
  // Columns come from i % 7 and rows from i / 7: disc 0 stands at (-0.03, -0.03), disc 24 on the
  // origin and disc 48 at (0.03, 0.03).
  for (int i = 0; i < 49; ++i) discs.push_back(At((i % 7 - 3) * 0.01f, (i / 7 - 3) * 0.01f));
  GridParting parting;
  for (int step = 0; step < 30; ++step) {
    parting.Part(discs);
    // Rebuilding the disc moves its start to the parted place, so the next step begins from there.
    for (GridParting::Disc& disc : discs) disc = At(disc.x, disc.z);
  }
  float nearest = 1e9f;
  for (size_t i = 0; i < discs.size(); ++i) {
    for (size_t j = i + 1; j < discs.size(); ++j) nearest = std::min(nearest, Apart(discs[i], discs[j]));
  }
  // The crowded pack only has to come within five percent of the full spacing in its 30 steps.
  EXPECT_GT(nearest, 0.95f * kReach);
}

TEST(GridPartingTest, ThePushReachesThePartedPlaceAtMostAboutARadiusAStep) {
  GridParting::Disc disc = At(0, 0);
  EXPECT_FALSE(GridParting::Push(disc, kDt)) << "a disc left in place";
  disc.x = 0.1f;
  ASSERT_TRUE(GridParting::Push(disc, kDt));
  // Covering 0.1 in a step of 0.02 takes a speed of 5.
  EXPECT_NEAR(GridParting::Push(disc, kDt)->x, 0.1f / kDt, 1e-3f);
  disc.x = 3;
  disc.z = 4;
  // (3, 4) is 5 away, which would need a speed of 250. The cap lets one step cover 0.3, slightly
  // more than the radius of 0.25.
  const engine::Vec3 capped = *GridParting::Push(disc, kDt);
  EXPECT_NEAR(engine::Magnitude(capped) * kDt, 0.3f, 1e-5f);
  EXPECT_NEAR(capped.z / capped.x, 4.0f / 3.0f, 1e-5f) << "along the way to the parted place";

  // From (1, 2), the velocity takes x to 1.02, while the last push adds its carried share to z
  // only. startZ leaves that share out, so it counts as displacement still to be pushed.
  const GridParting::Disc heading = GridParting::Heading({1, 0, 2}, {1, 0, 0}, {0, 0, 2}, kRadius, kDt);
  EXPECT_NEAR(heading.x, 1 + kDt, 1e-6f);
  EXPECT_NEAR(heading.z, 2 + GridParting::kCarried * 2 * kDt, 1e-6f) << "half the last push carried";
  EXPECT_NEAR(heading.startZ, 2, 1e-6f) << "the start is where the velocity alone goes";
}

}  // namespace
