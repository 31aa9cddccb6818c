#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "core/DelayManager.h"
#include "physics_characters/APRController.h"
#include "support/WorldFixture.h"

namespace {

class RagdollControllerTest : public testing_support::WorldFixture {
 protected:
  /// Started, so its physics-step hook runs from the next frame on.
  APRController* Make() {
    auto* ragdoll = Create("Ragdoll")->AddComponent<APRController>();
    Step(1, 0);
    return ragdoll;
  }
  /// Frames of exactly one physics step each.
  void Tick(int steps = 1) { Step(steps, 0.02); }
};

TEST_F(RagdollControllerTest, DriveRecordsFromTheStrengths) {
  APRController* ragdoll = Make();
  EXPECT_TRUE(ragdoll->Balanced());
  EXPECT_FALSE(ragdoll->IsGrounded());
  ragdoll->limbStrength = 750;
  ragdoll->Initialize();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* name;
    JointDrive drive;
    float spring;
  } cases[] = {{"BalanceOn", ragdoll->BalanceOn, 5000},
               {"PoseOn", ragdoll->PoseOn, 750},
               {"CoreStiffness", ragdoll->CoreStiffness, 1500},
               {"ReachStiffness", ragdoll->ReachStiffness, 2000},
               {"DriveOff", ragdoll->DriveOff, 25}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.drive.positionSpring, c.spring);
    EXPECT_EQ(c.drive.positionDamper, 0);
    EXPECT_EQ(c.drive.maximumForce, inf);
  }
}

// Two beats of 0.2 s at 0.02 s per physics step: each ends on its eleventh
// step (0.22 > 0.2). The left beat begins in the step the right one ends; the
// right one, checked first, begins counting in the step after.
TEST_F(RagdollControllerTest, StepCycleBeatsEndOnTheEleventhStep) {
  APRController* ragdoll = Make();
  Tick();
  EXPECT_FALSE(ragdoll->StepRight || ragdoll->StepLeft);  // standing still starts nothing
  ragdoll->WalkForward = true;
  std::vector<int> rightEnds, leftEnds;
  for (int step = 1; step <= 33; ++step) {
    const bool wasRight = ragdoll->StepRight;
    const bool wasLeft = ragdoll->StepLeft;
    Tick();
    if (wasRight && !ragdoll->StepRight) rightEnds.push_back(step);
    if (wasLeft && !ragdoll->StepLeft) leftEnds.push_back(step);
    if (step == 11) {
      EXPECT_TRUE(ragdoll->StepLeft);
      EXPECT_FLOAT_EQ(ragdoll->Step_R_timer, 0);
      EXPECT_NEAR(ragdoll->Step_L_timer, 0.02f, 1e-6f);
    }
  }
  EXPECT_EQ(rightEnds, (std::vector<int>{11, 32}));
  EXPECT_EQ(leftEnds, (std::vector<int>{21}));

  // Walking backward keeps a running cycle going, never starts one; in the air nothing moves.
  ragdoll->WalkForward = false;
  ragdoll->WalkBackward = true;
  Tick(30);
  EXPECT_TRUE(ragdoll->StepRight || ragdoll->StepLeft);
  ragdoll->inAir = true;
  const float frozen = ragdoll->Step_R_timer + ragdoll->Step_L_timer;
  Tick(5);
  EXPECT_FLOAT_EQ(ragdoll->Step_R_timer + ragdoll->Step_L_timer, frozen);
  ragdoll->inAir = false;
  ragdoll->WalkBackward = false;
  Tick(30);
  EXPECT_FALSE(ragdoll->StepRight || ragdoll->StepLeft);
}

// Fire twice 0.05 s apart: a one-frame right pulse for each, one left pulse
// 0.1 s after the second.
TEST_F(RagdollControllerTest, FireGivesOneDelayedLeftPulse) {
  APRController* ragdoll = Make();
  constexpr double dt = 0.01;
  std::vector<double> leftFrames, rightPunches, leftPunches;
  double secondFire = 0;
  for (int frame = 0; frame < 40; ++frame) {
    if (frame == 0 || frame == 5) {
      secondFire = World().Clock().time;
      ragdoll->CurrentInputHandlerOnOnFireEvent();
      EXPECT_TRUE(ragdoll->_isFireRightInputActive);
    }
    Step(1, dt);
    const double now = World().Clock().time;
    if (ragdoll->_isFireLeftInputActive) leftFrames.push_back(now);
    EXPECT_FALSE(ragdoll->_isFireRightInputActive);  // cleared in the frame after the call
    if (ragdoll->punchingRight) rightPunches.push_back(now);
    if (ragdoll->punchingLeft) leftPunches.push_back(now);
  }
  ASSERT_EQ(leftFrames.size(), 1u);
  EXPECT_NEAR(leftFrames[0] - secondFire, 0.1, dt + 1e-6);
  EXPECT_GE(leftFrames[0] - secondFire, 0.1 - 1e-6);
  EXPECT_EQ(rightPunches.size(), 2u);  // the punch flags follow each pulse for one frame
  EXPECT_EQ(leftPunches.size(), 1u);
}

TEST_F(RagdollControllerTest, JumpGetsUpOrJumpsOnTheRisingEdge) {
  APRController* ragdoll = Make();
  ragdoll->ActivateRagdoll();
  EXPECT_TRUE(ragdoll->isRagdoll);
  EXPECT_FALSE(ragdoll->Balanced());
  ragdoll->MouseYAxisArms = 3;
  ragdoll->CurrentInputHandlerOnOnJumpEvent();
  Tick();
  EXPECT_TRUE(ragdoll->Balanced());
  EXPECT_FALSE(ragdoll->isRagdoll);
  EXPECT_FALSE(ragdoll->jumping);
  Tick();  // the pose resets in the next step
  EXPECT_FALSE(ragdoll->ResetPose);
  EXPECT_EQ(ragdoll->MouseYAxisArms, 0);
  EXPECT_FALSE(ragdoll->_isJumpInputActive);

  ragdoll->inAir = true;
  ragdoll->PlayerLanded();
  EXPECT_FALSE(ragdoll->inAir);
  EXPECT_TRUE(ragdoll->ResetPose);
  ragdoll->CurrentInputHandlerOnOnJumpEvent();
  Tick(2);
  EXPECT_TRUE(ragdoll->jumping);
  ragdoll->inAir = true;
  ragdoll->PlayerLanded();  // nothing clears jumping, so landing is ignored
  EXPECT_TRUE(ragdoll->inAir);
}

TEST_F(RagdollControllerTest, MarkerStaysAtTheOriginUntilKilled) {
  APRController* ragdoll = Make();
  engine::GameObject* marker = Create("Marker");
  ragdoll->COMP = &marker->GetTransform();
  marker->GetTransform().SetPosition({1, 2, 3});
  Step();
  EXPECT_EQ(marker->GetTransform().Position(), (engine::Vec3{0, 0, 0}));
  ragdoll->Kill();
  EXPECT_TRUE(ragdoll->_isKilled);
  marker->GetTransform().SetPosition({1, 2, 3});
  ragdoll->WalkForward = true;
  Tick(3);
  EXPECT_EQ(marker->GetTransform().Position(), (engine::Vec3{1, 2, 3}));
  EXPECT_FALSE(ragdoll->StepRight);
}

}  // namespace
