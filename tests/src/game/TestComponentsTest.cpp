/*
 * Checks two small helper components: a frame rate display and a script that lays out a grid of
 * cubes. Both are added to plain objects and driven by stepping the world, with the frame length
 * as input for the first and the log and object positions as output of the second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "game/FpsChecker.h"
#include "game/TESTSCRIPT.h"
#include "support/WorldFixture.h"

namespace {

using namespace engine;

class TestComponentsTest : public testing_support::WorldFixture {};

TEST_F(TestComponentsTest, FrameRateCounterAsksForSixtyAndShowsTheRateReached) {
  GameObject* object = Create("Fps");
  auto* label = object->AddComponent<Text>();
  auto* checker = object->AddComponent<FpsChecker>();
  checker->fpsTMP = label;
  // Read before any frame has run, so the target rate is requested as soon as the component is
  // added.
  EXPECT_EQ(Application::TargetFrameRate(), 60);
  struct Case {
    double frame;
    const char* shown;
  } cases[] = {{1.0 / 30.0, "30"}, {0.02, "50"}, {1.0 / 60.0, "60"}};
  // The label shows the rate as a whole number, one divided by the frame length: 0.02 seconds
  // gives 50.
  for (const Case& c : cases) {
    Step(2, c.frame);
    EXPECT_EQ(label->GetText(), c.shown) << c.frame;
  }
}

// Rows run from z = 0 back to -1 and x goes from -0.5 to 0.5, both in steps of 0.5. The sixth
// cube, GO6, ends the second row at x = 0.5, z = -0.5. A separate object named Cube stands in
// front at z = 1.
TEST_F(TestComponentsTest, CubeGridLaysOutNineCubesRowByRowAndLogsThem) {
  LogCapture log;
  Create("Test")->AddComponent<TESTSCRIPT>();
  Step();
  const GameObject* front = World().Find("Cube");
  ASSERT_NE(front, nullptr);
  EXPECT_EQ(front->GetTransform().Position(), Vec3(0, 0, 1));
  const std::vector<std::string> expected = {
      "Vector3.position = -0.5 0 0",    "Vector3.position = 0 0 0",    "Vector3.position = 0.5 0 0",
      "Vector3.position = -0.5 0 -0.5", "Vector3.position = 0 0 -0.5", "Vector3.position = 0.5 0 -0.5",
      "Vector3.position = -0.5 0 -1",   "Vector3.position = 0 0 -1",   "Vector3.position = 0.5 0 -1"};
  // Compares the complete log, so an extra line or a different order fails as well.
  EXPECT_EQ(log.Lines(), expected);
  const Vec3 positions[] = {{-0.5f, 0, 0},    {0, 0, 0},      {0.5f, 0, 0}, {-0.5f, 0, -0.5f}, {0, 0, -0.5f},
                            {0.5f, 0, -0.5f}, {-0.5f, 0, -1}, {0, 0, -1},   {0.5f, 0, -1}};
  for (int i = 0; i < 9; ++i) {
    const GameObject* cube = World().Find("GO" + std::to_string(i + 1));
    ASSERT_NE(cube, nullptr) << i;
    EXPECT_EQ(cube->GetTransform().Position(), positions[i]) << cube->Name();
  }
}

}  // namespace
