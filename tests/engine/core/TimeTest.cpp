#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/object/World.h"

namespace {

// Game code reads the clock of the world that runs; with none running there is
// no clock to read, and a new world starts from its own.
TEST(TimeTest, ReadsTheClockOfTheRunningWorldOnly) {
  {
    engine::World first;
    engine::Time::SetTimeScale(0.5f);
    first.Frame(0.1);
    EXPECT_EQ(first.Clock().timeScale, 0.5f);
    EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 0.05f);
    EXPECT_EQ(engine::Time::FrameCount(), 1u);
  }
  EXPECT_THROW(engine::Time::TimeScale(), std::logic_error);
  engine::World second;
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_EQ(engine::Time::FrameCount(), 0u);
}

}  // namespace
