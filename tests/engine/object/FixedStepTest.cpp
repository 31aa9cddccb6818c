// The fixed steps of a frame: as many 0.02 s steps as its scaled time holds,
// never more than 64 in one frame, and the time beyond them dropped, not caught
// up over the next frames.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "support/WorldFixture.h"

namespace {

/// Counts its fixed steps and the step length game code reads inside them.
class StepCounter : public engine::Behaviour {
 public:
  int steps = 0;
  float stepLength = 0;

 protected:
  void FixedUpdate() override {
    ++steps;
    stepLength = engine::Time::DeltaTime();
  }
};

class FixedStepTest : public testing_support::WorldFixture {};

TEST_F(FixedStepTest, AFrameRunsTheStepsItsScaledTimeHoldsAndAtMostSixtyFour) {
  StepCounter* counter = Create("Counter")->AddComponent<StepCounter>();
  Step(1, 0);  // Start runs; no time passes
  struct Case {
    const char* what;
    float timeScale;
    double frame;  // real seconds
    int steps;
  } cases[] = {
      {"a tenth of a second", 1, 0.1, 5},
      {"ten times as fast", 10, 0.1, 50},
      {"a hundred times as fast: ten seconds of game time, cut to the cap", 100, 0.1, 64},
      {"what the capped frame could not run is dropped", 1, 0.1, 5},
      {"a long frame counts as a third of a second", 1, 1.0, 16},
      {"stopped time", 0, 0.1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Time::SetTimeScale(c.timeScale);
    const int before = counter->steps;
    Step(1, c.frame);
    EXPECT_EQ(counter->steps - before, c.steps);
  }
  EXPECT_EQ(counter->stepLength, 0.02f) << "inside a fixed step the frame time is the step";
}

}  // namespace
