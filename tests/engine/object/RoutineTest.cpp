/*
 * Checks in which frame a routine resumes after each kind of wait, and what ends it. Waiter
 * supplies the routines: one logs frame numbers, two note the real time at which a wait is over,
 * and one counts its resumptions without end. A tick count therefore includes the run up to the
 * first wait plus one for each frame survived.
 */
#include <gtest/gtest.h>

#include "support/WorldFixture.h"

namespace {

/// Runs one routine of the given wait and counts the frames until it resumes.
class Waiter : public engine::Behaviour {
 public:
  std::vector<std::string> events;

  engine::Routine Sequence() {
    events.push_back("begin");
    co_await engine::NextFrame();
    events.push_back("frame " + std::to_string(engine::Time::FrameCount()));
    co_await engine::WaitForSeconds(0);
    events.push_back("zero " + std::to_string(engine::Time::FrameCount()));
    co_await engine::WaitForEndOfFrame();
    events.push_back("end " + std::to_string(engine::Time::FrameCount()));
  }

  // Notes real time although it waits in game time, so both kinds of wait can be compared on one
  // clock.
  engine::Routine WaitGame(double seconds, double* firedAt) {
    co_await engine::WaitForSeconds(seconds);
    *firedAt = engine::Time::RealtimeSinceStartup();
  }
  engine::Routine WaitReal(double seconds, double* firedAt) {
    co_await engine::WaitForSecondsRealtime(seconds);
    *firedAt = engine::Time::RealtimeSinceStartup();
  }
  engine::Routine Forever(int* ticks) {
    for (;;) {
      // Counts before waiting, so starting the routine already gives one tick.
      ++*ticks;
      co_await engine::NextFrame();
    }
  }
};

class RoutineTest : public testing_support::WorldFixture {};

TEST_F(RoutineTest, WaitsResumeInTheDocumentedFrames) {
  auto* waiter = Create()->AddComponent<Waiter>();
  Step();  // frame 1
  waiter->StartRoutine(waiter->Sequence());
  EXPECT_EQ(waiter->events, (std::vector<std::string>{"begin"}));  // body runs at once up to its first wait
  Step(3);
  // Begun after frame 1, it resumes in frame 2. A wait of zero seconds still costs a frame and
  // ends in frame 3, while the wait for the end of the frame finishes within that same frame.
  EXPECT_EQ(waiter->events, (std::vector<std::string>{"begin", "frame 2", "zero 3", "end 3"}));
}

TEST_F(RoutineTest, TimeScaleStretchesGameWaitsButNotRealOnes) {
  auto* waiter = Create()->AddComponent<Waiter>();
  engine::Time::SetTimeScale(0.5f);
  double game = -1;
  double real = -1;
  waiter->StartRoutine(waiter->WaitGame(1.0, &game));
  waiter->StartRoutine(waiter->WaitReal(1.0, &real));
  StepSeconds(3.0, 0.01);
  // At half speed one game second takes two real ones. The tolerance is just over one 0.01 s
  // frame, as a wait can end only on a frame.
  EXPECT_NEAR(game, 2.0, 0.011);
  EXPECT_NEAR(real, 1.0, 0.011);
}

TEST_F(RoutineTest, StoppingDeactivatingOrDestroyingEndsRoutines) {
  auto* waiter = Create()->AddComponent<Waiter>();
  int stopped = 0;
  int deactivated = 0;
  engine::RoutineHandle handle = waiter->StartRoutine(waiter->Forever(&stopped));
  Step(2);
  waiter->StopRoutine(handle);
  EXPECT_FALSE(World().IsRoutineRunning(handle));
  Step(2);
  // One tick at the start and two from the frames before the stop; the two later frames add none.
  EXPECT_EQ(stopped, 3);

  waiter->StartRoutine(waiter->Forever(&deactivated));
  waiter->GetGameObject().SetActive(false);
  waiter->GetGameObject().SetActive(true);  // routines do not come back
  Step(2);
  // Just the tick from the start: deactivating ended the routine before a frame ran.
  EXPECT_EQ(deactivated, 1);

  int destroyed = 0;
  waiter->StartRoutine(waiter->Forever(&destroyed));
  World().Destroy(&waiter->GetGameObject());
  Step(3);
  EXPECT_EQ(destroyed, 2);  // the frame of the destroy still runs it
}

TEST_F(RoutineTest, DisablingTheBehaviourKeepsItsRoutines) {
  auto* waiter = Create()->AddComponent<Waiter>();
  int ticks = 0;
  waiter->StartRoutine(waiter->Forever(&ticks));
  waiter->SetEnabled(false);
  Step(2);
  // Unlike deactivating the object, disabling the behaviour lets both frames count: 1 + 2 = 3.
  EXPECT_EQ(ticks, 3);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectDoesNothing) {
  engine::GameObject* object = Create();
  auto* waiter = object->AddComponent<Waiter>();
  object->SetActive(false);
  int ticks = 0;
  // Calling Forever only creates the routine. Its body would first run inside StartRoutine, which
  // here returns an unset handle and leaves ticks at 0.
  EXPECT_FALSE(waiter->StartRoutine(waiter->Forever(&ticks)));
  EXPECT_EQ(ticks, 0);
}

}  // namespace
