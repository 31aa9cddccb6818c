/*
 * Feeds pointer positions and keys through the engine's input system and checks the axes that come
 * out a frame later. The drag tests run in a started level on a 1080 by 1920 screen, because the
 * drag threshold depends on the screen size. The keyboard test needs only a bare world and one
 * handler component.
 */
#include <gtest/gtest.h>

#include "crowd/PcInputHandler.h"
#include "engine/platform/Input.h"
#include "support/CrowdFixture.h"

namespace {

class DragInputTest : public testing_support::CrowdFixture {
 protected:
  void SetUp() override {
    engine::Screen::SetSize(1080, 1920);
    StartLevel();
    Step();
  }
  void TearDown() override {
    // The screen size is static and outlives the fixture, so a later test would otherwise inherit
    // it.
    engine::Screen::SetSize(540, 960);
    CrowdFixture::TearDown();
  }
  void MovePointer(const engine::Vec2& to) {
    engine::Input::System().SetPointerPosition(to);
    Step();
  }
};

TEST_F(DragInputTest, DragDirectionBecomesHeadingErrorAndGoFlag) {
  struct Case {
    engine::Vec2 delta;
    float horizontal;
  } cases[] = {{{0, 300}, 0}, {{300, 0}, 90}, {{-300, 0}, -90}, {{300, 300}, 45}};
  for (const Case& c : cases) {
    const engine::Vec2 start{540, 500};
    PressAndDrag(start);
    MovePointer(start + c.delta);
    EXPECT_NEAR(Drag()->HorizontalAxis(), c.horizontal, 1e-3f) << c.delta.x << "," << c.delta.y;
    EXPECT_EQ(Drag()->VerticalAxis(), 1.0f);
    Release();
    EXPECT_EQ(Drag()->HorizontalAxis(), 0.0f);
    EXPECT_EQ(Drag()->VerticalAxis(), 0.0f);
    EXPECT_FALSE(Drag()->IsControlInputActive());
    EXPECT_TRUE(Drag()->CurrentDirection().IsEmpty());
    // The drag can have turned the anchor; facing forward again keeps that turn out of the next
    // case's expected angle.
    Live("Crew/Anchor")->GetTransform().SetRotation(engine::Identity());
  }
}

TEST_F(DragInputTest, ReferencePointMovesOnOnlyPastTheMinimumMagnitude) {
  EXPECT_FLOAT_EQ(Drag()->_minMagnitude, 216.0f);  // 0.2 of 1080 pixels
  PressAndDrag({500, 500});
  // 200 pixels is short of 216, so the reference stays at 500. The next move is therefore measured
  // from 500, not 700: 217 pixels, just enough.
  MovePointer({500, 700});
  EXPECT_EQ(Drag()->_previousMousePosition, (engine::Vec3{500, 500, 0}));
  MovePointer({500, 717});
  EXPECT_EQ(Drag()->_previousMousePosition, (engine::Vec3{500, 717, 0}));
}

TEST_F(DragInputTest, WithoutPermissionToAdvanceOnlyTheTurnFollows) {
  PressAndDrag({500, 500});
  Drag()->checkMove = false;
  LiveCrew()->SetEnabled(false);  // the team manager would rewrite it every frame
  MovePointer({800, 500});
  EXPECT_NEAR(Drag()->HorizontalAxis(), 90.0f, 1e-3f);
  EXPECT_EQ(Drag()->VerticalAxis(), 0.0f);
}

TEST_F(DragInputTest, RecruitingRadiusScalesTheZone) {
  Drag()->_distanceToRecruit = 5;
  Step();
  EXPECT_EQ(Live("Crew/Anchor")->GetTransform().LocalScale(), (engine::Vec3{4, 1, 4}));
}

class PcInputHandlerTest : public testing_support::WorldFixture {};

TEST_F(PcInputHandlerTest, KeysDriveAxesAndActions) {
  auto* handler = Create("pc")->AddComponent<PcInputHandler>();
  std::vector<std::string> actions;
  handler->OnJumpEvent.Add(this, [&] { actions.push_back("jump"); });
  handler->OnThrowObstacleEvent.Add(this, [&] { actions.push_back("throw"); });
  engine::InputSystem& input = engine::Input::System();
  input.SetKey(engine::KeyCode::Right, true);
  input.SetKey(engine::KeyCode::Space, true);
  input.SetKey(engine::KeyCode::Q, true);
  Step();
  EXPECT_EQ(handler->HorizontalAxis(), 1.0f);
  EXPECT_EQ(handler->CurrentDirection().HorizontalDirection, Direction::Right);
  EXPECT_TRUE(handler->IsControlInputActive());
  // Both keys go down in the same frame, so the list also fixes the order: jump before throw.
  EXPECT_EQ(actions, (std::vector<std::string>{"jump", "throw"}));
  Step();
  EXPECT_EQ(actions.size(), 2u);  // held keys fire once
}

}  // namespace
