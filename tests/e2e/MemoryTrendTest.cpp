/*
 * Feeds made-up memory samples to the trend and checks which series count as a leak, then the
 * numbers behind the fitted line.
 */
#include <gtest/gtest.h>

#include <functional>

#include "soak/MemoryTrend.h"

namespace {

TEST(MemoryTrendTest, SettlingEarlyIsNoLeakAndASteadyClimbIs) {
  struct Case {
    const char* name;
    std::function<double(int)> mib;  // the sample after reload i
    bool leaks;
  } cases[] = {
      {"flat", [](int) { return 100.0; }, false},
      {"jitter", [](int i) { return 100.0 + (i % 2 ? 0.8 : -0.8); }, false},
      {"fills up in the first reloads", [](int i) { return i < 3 ? 100.0 + 2 * i : 104.0; }, false},
      {"steady climb", [](int i) { return 100.0 + 0.06 * i; }, true},
      {"steady climb after a high first sample", [](int i) { return i == 0 ? 110.0 : 100.0 + 0.08 * i; }, true},
      {"climb under jitter", [](int i) { return 100.0 + 0.08 * i + (i % 2 ? 0.8 : -0.8); }, true},
  };
  for (const Case& c : cases) {
    MemoryTrend trend;
    for (int i = 0; i < 40; ++i) trend.Add(c.mib(i));
    // A leak here means growth of at least 2 %. Over 40 samples there are 39 steps, so 0.06 MiB a
    // step climbs 2.34 MiB on about 100, just above the limit.
    EXPECT_EQ(trend.GrowthPercent() >= 2.0, c.leaks) << c.name << ": " << trend.GrowthPercent() << " %";
  }
}

TEST(MemoryTrendTest, TheLineLeavesOutTheFirstQuarterAndNeedsTwoSamples) {
  MemoryTrend trend;
  trend.Add(100);
  EXPECT_EQ(trend.SlopeMiB(), 0);
  EXPECT_EQ(trend.GrowthPercent(), 0);
  for (int i = 1; i < 8; ++i) trend.Add(i < 2 ? 500 : 100 + 0.5 * i);  // a wild second sample, then a line
  // A quarter of eight samples is two, so the 100 and the wild 500 are left out and the line runs
  // from 101 to 103.5.
  EXPECT_EQ(trend.FitStart(), 2u);
  EXPECT_NEAR(trend.SlopeMiB(), 0.5, 1e-9);
  // The slope is carried over all seven steps between the eight samples: 3.5 MiB on a base of 100,
  // or 3.5 %.
  EXPECT_NEAR(trend.GrowthPercent(), 0.5 * 7 / 100 * 100, 1e-9);
}

}  // namespace
