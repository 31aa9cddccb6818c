/*
 * Tests how a move controller turns the position of its target into the two axes and the move
 * direction of a character's input handler. SetUp links the runner to a target record that the
 * tests keep a pointer to, so they can change distances or flags and see the effect at the next
 * Step. Input values are set to 7 beforehand, which makes it visible whether a step wrote them at
 * all.
 */
#include <gtest/gtest.h>

#include "PhysicsCharacterFixture.h"
#include "engine/platform/Log.h"

namespace {

using engine::Vec2;
using engine::Vec3;

class MoveControllerTest : public testing_support::PhysicsCharacterFixture {
 protected:
  void SetUp() override {
    goal = Create("Goal");
    runner = MakeCharacter("Runner");
    runner->Initialize();
    record = &runner->MoveTargetInfo();
    record->Target = &goal->GetTransform();
    record->MinDistanceToTarget = 1;
    record->MaxDistanceToTarget = 5;
    // The link names the component that owns the record as well as the record, so the controller
    // can tell when the owner is gone.
    runner->MoveController()->SetTarget(MoveTargetLink(*runner, *record));
  }
  engine::GameObject* goal = nullptr;
  CustomCharacter* runner = nullptr;
  MoveTargetInfo* record = nullptr;
};

// The target sits at the origin facing +z; minimum distance 1, maximum 5.
TEST_F(MoveControllerTest, SpeedTable) {
  // Vertical speed is the cosine of the angle between the facings, but at least 0.5, plus 0.1 per
  // metre beyond the maximum. At distance 8 and yaw -30 that is 0.866 + 3 x 0.1 = 1.166; at yaw
  // 170 the cosine is negative, so 0.5 applies.
  const struct Case {
    const char* name;
    Vec3 position;
    float yaw;  // the runner's facing, degrees
    bool canStop;
    bool onlyLook;
    Vec2 axes;        // horizontal (turn), vertical (speed)
    float moveScale;  // MoveDirection = moveScale x (target - runner)
    // True just for the permitted stop inside the maximum. Standing inside the minimum has zero
    // speed too, but still turns and does not count as stopped.
    bool stopped;
  } cases[] = {
      {"beyond the maximum speeds up by 0.1 a metre", {0, 0, -8}, 0, false, false, {-0.09f, 1.3f}, 1.3f, false},
      {"exactly at the maximum: no bonus and no stop", {0, 0, -5}, 0, true, false, {-0.09f, 1}, 1, false},
      {"inside the maximum it may stop", {0, 0, -3}, 0, true, false, {0, 0}, 0, true},
      {"inside, not allowed to stop, facing away: half speed",
       {0, 0, -3},
       170,
       false,
       false,
       {-0.09f, 0.5f},
       0.5f,
       false},
      {"turned left of the target's facing: turn right",
       {0, 0, -8},
       -30,
       false,
       false,
       {0.09f, 0.866025f + 0.3f},
       1.166025f,
       false},
      {"inside the minimum stands", {0, 0, -0.5f}, 0, false, false, {-0.09f, 0}, 0, false},
      {"only looking never advances", {0, 0, -8}, 90, false, true, {-0.09f, 0}, 0, false},
      {"only looking, facing the other way", {0, 0, -8}, -90, false, true, {0.09f, 0}, 0, false},
  };
  CustomInputHandler* input = runner->CustomInputHandler();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    runner->GetTransform().SetPositionAndRotation(c.position, engine::Euler(0, c.yaw, 0));
    runner->MoveController()->CanStopped = c.canStop;
    record->IsOnlyLook = c.onlyLook;
    input->TargetDirection = {7, 7};
    input->MoveDirection = {7, 7, 7};
    Step();
    EXPECT_NEAR(input->TargetDirection.x, c.axes.x, 1e-5f);
    EXPECT_NEAR(input->TargetDirection.y, c.axes.y, 1e-5f);
    // The target is at the origin, so target minus runner is simply the negated position: 1.3 x
    // (0, 0, 8) for the first case.
    const Vec3 expected = c.moveScale * -c.position;
    EXPECT_NEAR(glm::distance(input->MoveDirection, expected), 0.0f, 1e-4f);
    EXPECT_EQ(runner->MoveController()->_isStopped, c.stopped);
  }
}

TEST_F(MoveControllerTest, WritesTwoDebugLinesAndNeedsATargetAndAnInput) {
  runner->GetTransform().SetPosition({0, 0, -8});
  engine::LogCapture log;
  Step();
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Runner (CustomCharacter)", "Input (CustomInputHandler)"}));

  runner->_customInputHandler = nullptr;
  // Fetched through the general input reference, since the custom one has just been cleared.
  CustomInputHandler* input = runner->_inputBehaviour.As<CustomInputHandler>().Get();
  input->TargetDirection = {7, 7};
  log.Clear();
  Step();
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Runner (CustomCharacter)", "Null"}));
  EXPECT_EQ(input->TargetDirection, (Vec2{7, 7}));

  // Restored so that the missing target is the one reason left for not steering. In that case not
  // even the debug lines are written.
  runner->_customInputHandler = input;
  record->Target = nullptr;
  log.Clear();
  Step();
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(input->TargetDirection, (Vec2{7, 7}));
}

// The goal itself still exists at the end. The link turns empty because the holder, whose record
// it refers to, has been destroyed.
TEST_F(MoveControllerTest, ATargetHeldByAGoneComponentIsNoTarget) {
  CustomCharacter* holder = MakeCharacter("Holder");
  holder->MoveTargetInfo().Target = &goal->GetTransform();
  runner->MoveController()->SetTarget(MoveTargetLink(*holder, holder->MoveTargetInfo()));
  EXPECT_TRUE(runner->MoveController()->Target());
  World().DestroyImmediate(&holder->GetGameObject());
  EXPECT_FALSE(runner->MoveController()->Target());
  Step();  // steers nothing, reads nothing freed
}

TEST_F(MoveControllerTest, DisposeStopsSteering) {
  // At 8 from the target an active controller would write new axes, so the surviving 7s show that
  // it no longer runs.
  runner->GetTransform().SetPosition({0, 0, -8});
  runner->Dispose();
  runner->CustomInputHandler()->TargetDirection = {7, 7};
  Step();
  EXPECT_EQ(runner->CustomInputHandler()->TargetDirection, (Vec2{7, 7}));
}

}  // namespace
