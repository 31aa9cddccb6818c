/*
 * Starts a level, sets the drag direction by hand and reads the anchor's rigidbody and transform
 * after a step. The first step runs with the crew component on, so the permission to advance is
 * settled before that component is switched off. What each test then sees depends on the direction
 * alone.
 */
#include <gtest/gtest.h>

#include "support/CrowdFixture.h"

namespace {

class CrowdMoverTest : public testing_support::CrowdFixture {
 protected:
  engine::Transform& Anchor() { return Live("Crew/Anchor")->GetTransform(); }
  engine::Rigidbody& Body() { return *Live("Crew/Anchor")->GetComponent<engine::Rigidbody>(); }
};

TEST_F(CrowdMoverTest, MovesForwardWhileGroundedAndStopsWhenTheDragEnds) {
  StartLevel();
  Step();
  LiveCrew()->SetEnabled(false);
  Drag()->_currentDirection = {0, 1};
  Step();
  const engine::Vec3 velocity = Body().Velocity();
  EXPECT_NEAR(velocity.z, 6.0f, 1e-4f);
  EXPECT_NEAR(velocity.x, 0.0f, 1e-4f);
  Drag()->_currentDirection = {0, 0};
  Step();
  EXPECT_NEAR(engine::Magnitude(Body().Velocity()), 0.0f, 1e-4f);
  Drag()->_currentDirection = {0, 1};
  Step();
  Release();  // the drag end stops linear and angular motion in the same frame
  EXPECT_EQ(Body().Velocity(), (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(Body().AngularVelocity(), (engine::Vec3{0, 0, 0}));
}

TEST_F(CrowdMoverTest, OverAGapItTurnsButDoesNotAdvance) {
  levelTemplate->GetTransform().Find("Ground")->GetGameObject().SetActive(false);
  StartLevel();
  Step();
  LiveCrew()->SetEnabled(false);
  // The x part is added to the yaw on each frame: 0 + 10 = 10, then 10 + 10 = 20. The y part asks
  // to advance, which the missing ground refuses.
  Drag()->_currentDirection = {10, 1};
  Step();
  EXPECT_EQ(Body().Velocity(), (engine::Vec3{0, 0, 0}));
  EXPECT_NEAR(Anchor().EulerAngles().y, 10.0f, 1e-3f);
  Step();
  EXPECT_NEAR(Anchor().EulerAngles().y, 20.0f, 1e-3f);
}

TEST_F(CrowdMoverTest, HeightIsPinned) {
  anchorTemplate->GetTransform().SetLocalPosition({0, 3, 0});
  StartLevel();
  Step();
  EXPECT_FLOAT_EQ(Anchor().Position().y, 0.2f);
}

}  // namespace
