/*
 * Drives the game scene through the shared input system and checks steering, pausing and the win
 * screen. Controls are set between frames, a step lets the game act on them, and the test then
 * reads the game state or the crowd's position. Fixed runs of steps give screen animations time to
 * finish before the next press, while WaitUntil covers changes whose exact frame is not known.
 */
#include <gtest/gtest.h>

#include <variant>

#include "crowd/CrowdMoveController.h"
#include "e2e/GameSceneFixture.h"
#include "engine/platform/Input.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using engine::GamepadButton;
using engine::KeyCode;
using Tallow::Game::EGameState;

/// The real game scene played with the keyboard and a gamepad instead of the touch screen.
class DesktopControlsTest : public testing_support::GameSceneFixture {
 protected:
  engine::InputSystem& Input() { return engine::Input::System(); }
  /// A press and release between two frames, as a quick tap of a key or a pad button is.
  void Tap(std::variant<KeyCode, GamepadButton> control) {
    if (const auto* key = std::get_if<KeyCode>(&control)) {
      // Both edges come before the step, so the press has to count although no frame finds the
      // control held down.
      Input().SetKey(*key, true);
      Input().SetKey(*key, false);
    } else {
      Input().SetGamepadButton(std::get<GamepadButton>(control), true);
      Input().SetGamepadButton(std::get<GamepadButton>(control), false);
    }
    Step();
  }
  /// From the main menu into play, by the pad's south button.
  void StartPlaying() {
    StartAtLevel(1);
    // A failed ASSERT leaves this helper but not the calling test, so the tests check for
    // GAME_ACTIVE themselves.
    ASSERT_EQ(State(), EGameState::MAIN_MENU);
    Step(80);  // the menu pops in
    Tap(GamepadButton::South);
    ASSERT_TRUE(WaitUntil([&] { return World().Find("TouchArea") != nullptr; }, 5));
    Step(80);  // the play screen fades in
  }
  engine::Transform* Anchor() {
    auto* mover = World().FindObjectOfType<CrowdMoveController>();
    return mover ? &mover->GetTransform() : nullptr;
  }
};

TEST_F(DesktopControlsTest, TheKeysAndTheStickSteerTheCrowdThroughTheTouchArea) {
  StartPlaying();
  EXPECT_EQ(State(), EGameState::GAME_ACTIVE);
  ASSERT_NE(Anchor(), nullptr);
  const engine::Vec3 start = Anchor()->Position();
  Input().SetKey(KeyCode::Up, true);
  Step(60);
  Input().SetKey(KeyCode::Up, false);
  Step();
  const engine::Vec3 afterUp = Anchor()->Position();
  EXPECT_GT(glm::distance(afterUp, start), 1.0f) << "up the screen runs the crowd forward";
  engine::GameObject* tutorial = World().Find("Tutorial");
  ASSERT_NE(tutorial, nullptr);
  EXPECT_LT(tutorial->GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f) << "the first press fades the tutorial";

  const engine::Vec3 heading = Anchor()->Forward();
  Input().SetGamepadAxis(engine::GamepadAxis::LeftX, 1);
  Step(30);
  Input().SetGamepadAxis(engine::GamepadAxis::LeftX, 0);
  // A frame with the stick centred again, so that the resting position below is not taken while
  // the stick still steers.
  Step();
  const engine::Vec3 turned = Anchor()->Forward();
  // Between unit vectors a dot product below 0.5 means more than 60 degrees apart; a quarter turn
  // would give about 0.
  EXPECT_LT(glm::dot(turned, heading), 0.5f) << "the stick to the right turns the crowd away from its heading";
  EXPECT_GT(glm::distance(Anchor()->Position(), afterUp), 0.5f) << "and runs it";
  const engine::Vec3 resting = Anchor()->Position();
  Step(20);
  EXPECT_LT(glm::distance(Anchor()->Position(), resting), 0.05f) << "letting go stops the crowd";
}

TEST_F(DesktopControlsTest, EscapeAndThePadsStartButtonPauseAndContinue) {
  StartPlaying();
  const std::variant<KeyCode, GamepadButton> controls[] = {KeyCode::Escape, GamepadButton::Start};
  for (const auto& control : controls) {
    SCOPED_TRACE(std::holds_alternative<KeyCode>(control) ? "Escape" : "Start");
    ASSERT_EQ(State(), EGameState::GAME_ACTIVE);
    Tap(control);
    EXPECT_EQ(State(), EGameState::GAME_PAUSE) << "one press pauses and does not continue at once";
    ASSERT_TRUE(WaitUntil([&] { return World().Find("ContinueButton") != nullptr; }, 5));
    Step(80);  // the pause screen pops in
    EXPECT_EQ(State(), EGameState::GAME_PAUSE);
    Tap(control);
    EXPECT_EQ(State(), EGameState::GAME_ACTIVE);
    ASSERT_TRUE(WaitUntil([&] { return World().Find("ContinueButton") == nullptr; }, 5));
    Step(80);  // the play screen fades in again
  }
}

TEST_F(DesktopControlsTest, ThePadsSouthButtonPressesNextLevelOnTheWinScreen) {
  StartAtLevel(1);
  ASSERT_TRUE(PlayUntil([&] { return State() == EGameState::GAME_RESULT_WIN; }));
  ASSERT_TRUE(WaitUntil([&] { return World().Find("NextButton") != nullptr; }, 5));
  // The bot would get past the win screen by itself; without it, a scene load can be put down to
  // the pad's press.
  bot.reset();
  Tap(GamepadButton::South);
  EXPECT_EQ(State(), EGameState::GAME_RESULT_WIN) << "the button is not pressed while it pops in";
  const engine::Transform& next = World().Find("NextButton")->GetTransform();
  // The comparison is exact, so the pop-in has to end on a scale of 1 and not merely near it.
  ASSERT_TRUE(WaitUntil([&] { return next.LocalScale() == engine::Vec3{1, 1, 1}; }, 5)) << "it pops in";
  const int loads = SceneLoads();
  Tap(GamepadButton::South);
  ASSERT_TRUE(WaitUntil([&] { return SceneLoads() > loads; }, 10));
  Step();
  EXPECT_EQ(GameData::Level, 2);
}

}  // namespace
