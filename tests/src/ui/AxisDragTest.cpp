#include <gtest/gtest.h>

#include "crowd/PcInputHandler.h"
#include "engine/platform/Input.h"
#include "support/CrowdFixture.h"
#include "ui/AxisDrag.h"
#include "ui/ButtonPointerListener.h"

namespace {

using engine::GamepadAxis;
using engine::KeyCode;

/// The crowd of the small level with the keyboard handler beside the drag
/// handler on its anchor, and a touch area that sends the drag keys.
class AxisDragTest : public testing_support::CrowdFixture {
 protected:
  void SetUp() override {
    engine::Screen::SetSize(1080, 1920);
    anchorTemplate->AddComponent<PcInputHandler>();
    // Made before the level, as the game's HUD is, so it presses before the crowd moves in a frame.
    engine::GameObject* area = Create("TouchArea");
    auto* listener = area->AddComponent<ButtonPointerListener>();
    listener->_downKey = "GameDraggingStart";
    listener->_upKey = "GameDraggingEnd";
    axisDrag = area->AddComponent<AxisDrag>();
    StartLevel();
    Step();
  }
  void TearDown() override {
    engine::Screen::SetSize(540, 960);
    CrowdFixture::TearDown();
  }
  engine::InputSystem& Input() { return engine::Input::System(); }
  engine::Transform& Anchor() { return Live("Crew/Anchor")->GetTransform(); }
  void ResetAnchor() {
    Anchor().SetPosition({0, 0.2f, 0});
    Anchor().SetRotation(engine::Identity());
    Step();
  }
  void LetGo() {
    for (KeyCode key : {KeyCode::Left, KeyCode::Right, KeyCode::Up, KeyCode::Down, KeyCode::W, KeyCode::D}) {
      Input().SetKey(key, false);
    }
    Input().SetGamepadAxis(GamepadAxis::LeftX, 0);
    Input().SetGamepadAxis(GamepadAxis::LeftY, 0);
  }

  AxisDrag* axisDrag = nullptr;
};

TEST_F(AxisDragTest, KeysAndTheStickSteerAsAFingerMovingThatWayOnScreen) {
  const struct {
    const char* what;
    std::vector<KeyCode> keys;
    engine::Vec2 stick;
    float horizontal;
  } cases[] = {
      {"up", {KeyCode::Up}, {0, 0}, 0},
      {"right", {KeyCode::Right}, {0, 0}, 90},
      {"left", {KeyCode::Left}, {0, 0}, -90},
      {"down", {KeyCode::Down}, {0, 0}, 180},
      {"W and D", {KeyCode::W, KeyCode::D}, {0, 0}, 45},
      {"stick up and left", {}, {-0.7f, 0.7f}, -45},
      {"stick right, a little up", {}, {0.9f, 0.3f}, 90 - glm::degrees(std::atan2(0.3f, 0.9f))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAnchor();
    for (KeyCode key : c.keys) Input().SetKey(key, true);
    Input().SetGamepadAxis(GamepadAxis::LeftX, c.stick.x);
    Input().SetGamepadAxis(GamepadAxis::LeftY, c.stick.y);
    Step();
    EXPECT_TRUE(axisDrag->Pressed());
    EXPECT_TRUE(Drag()->IsControlInputActive());
    EXPECT_NEAR(Drag()->HorizontalAxis(), c.horizontal, 1e-3f);
    EXPECT_EQ(Drag()->VerticalAxis(), 1.0f);
    LetGo();
    Step();
    EXPECT_FALSE(axisDrag->Pressed());
    EXPECT_FALSE(Drag()->IsControlInputActive());
    EXPECT_EQ(Drag()->HorizontalAxis(), 0.0f);
    EXPECT_EQ(Drag()->VerticalAxis(), 0.0f);
  }
}

TEST_F(AxisDragTest, AHeldKeyMovesTheCrowdAsAFingerHeldToThatSide) {
  constexpr int kFrames = 40;
  const engine::Vec2 press{540, 900};
  PressAndDrag(press);
  Input().SetPointerPosition(press + engine::Vec2{100, 0});  // inside the reference circle: a steady heading
  Step(kFrames);
  const engine::Vec3 fingerPosition = Anchor().Position();
  const engine::Vec3 fingerForward = Anchor().Forward();
  Release();
  Step();

  ResetAnchor();
  Input().SetKey(KeyCode::Right, true);
  Step(kFrames);
  EXPECT_GT(Anchor().Position().x, 1.0f);  // it turned right and ran
  EXPECT_NEAR(glm::distance(Anchor().Position(), fingerPosition), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::distance(Anchor().Forward(), fingerForward), 0.0f, 1e-3f);
  Input().SetKey(KeyCode::Right, false);
  Step();
  EXPECT_EQ(Live("Crew/Anchor")->GetComponent<engine::Rigidbody>()->Velocity(), (engine::Vec3{0, 0, 0}));
}

TEST_F(AxisDragTest, TheMouseWaitsDuringAKeyDragAndAFingerPressTakesOver) {
  Input().SetKey(KeyCode::Up, true);
  Step();
  Input().SetPointerPosition({900, 100});  // the mouse wanders while the key steers
  Step();
  EXPECT_NEAR(Drag()->HorizontalAxis(), 0.0f, 1e-3f);

  // A finger goes down on the touch area: its press owns the drag from now on.
  Input().SetPointerDown(true);
  PressAndDrag({540, 900});
  Input().SetPointerPosition({840, 900});
  Step();
  EXPECT_FALSE(axisDrag->Pressed());
  EXPECT_NEAR(Drag()->HorizontalAxis(), 90.0f, 1e-3f);
  Input().SetKey(KeyCode::Up, false);
  Step();
  EXPECT_TRUE(Drag()->IsControlInputActive()) << "letting go of the key does not end the finger's drag";
}

}  // namespace
