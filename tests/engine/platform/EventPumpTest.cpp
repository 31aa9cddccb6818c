/*
 * Feeds hand-made SDL events to the event pump and checks the input state that results, without
 * opening a window. Feed passes an event to the pump together with the input system, a fixed
 * window size and result_, which collects requests meant for the application, such as quit or
 * fullscreen. Pointer, axes and focus can be read straight after Feed, whereas button and key
 * presses are read after Step, which starts the frame they belong to. The small builder methods
 * fill in just the event fields that the tests rely on.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/platform/EventPump.h"
#include "engine/platform/Input.h"
#include "support/WorldFixture.h"

namespace {

using namespace engine;

class EventPumpTest : public testing_support::WorldFixture {
 protected:
  /// A window of 270 x 480 points drawn at 540 x 960 pixels (a high-DPI screen).
  void Feed(SDL_Event event) { pump_.Handle(event, Input(), {270, 480}, {540, 960}, result_); }
  SDL_Event Mouse(Uint32 type, int x, int y) {
    // Zeroed first, so unset fields have known values; in Key, for instance, repeat stays 0 and
    // the event counts as a fresh press.
    SDL_Event event{};
    event.type = type;
    // Motion and button data are separate members of SDL's event union, so the one matching the
    // type has to be filled.
    if (type == SDL_MOUSEMOTION) {
      event.motion.x = x;
      event.motion.y = y;
    } else {
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = x;
      event.button.y = y;
    }
    return event;
  }
  // SDL gives touch positions as fractions of the window from 0 to 1, with y growing downwards,
  // unlike the mouse's points.
  SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
  }
  SDL_Event Key(Uint32 type, SDL_Scancode scancode) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = scancode;
    return event;
  }
  SDL_Event Stick(Uint8 axis, Sint16 value) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.axis = axis;
    event.caxis.value = value;
    return event;
  }
  SDL_Event PadButton(Uint32 type, Uint8 button) {
    SDL_Event event{};
    event.type = type;
    event.cbutton.button = button;
    return event;
  }
  InputSystem& Input() { return World().GetSystem<InputSystem>(); }

  EventPump pump_;
  // Carried over from one Feed to the next within a test, so requests build up and can cancel out.
  EventPump::Result result_;
};

TEST_F(EventPumpTest, MouseAndTouchDriveThePointerInPixelsFromTheBottomLeft) {
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 30));
  EXPECT_TRUE(Input().PointerHeld());
  // Two pixels per point turn (10, 30) into (20, 60), and measuring from the bottom makes y 960 -
  // 60 = 900.
  EXPECT_EQ(Input().PointerPosition(), Vec2(20, 960 - 60));
  Feed(Mouse(SDL_MOUSEMOTION, 100, 400));
  EXPECT_EQ(Input().PointerPosition(), Vec2(200, 160));
  Feed(Mouse(SDL_MOUSEBUTTONUP, 100, 400));
  EXPECT_FALSE(Input().PointerHeld());

  Feed(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
  EXPECT_TRUE(Input().PointerHeld());
  // 0.25 * 540 = 135 across, and 960 - 0.75 * 960 = 240 up.
  EXPECT_EQ(Input().PointerPosition(), Vec2(135, 240));
  Feed(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));  // a second finger does not take over
  Feed(Finger(SDL_FINGERMOTION, 8, 0.9f, 0.9f));
  EXPECT_EQ(Input().PointerPosition(), Vec2(135, 240));
  Feed(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
  EXPECT_EQ(Input().PointerPosition(), Vec2(270, 480));
  // Finger 8 is still down, but the pointer follows finger 7 and is released with it.
  Feed(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
  EXPECT_FALSE(Input().PointerHeld());
}

TEST_F(EventPumpTest, KeysFeedTheRawAxesAndFocusLossLetsGo) {
  Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_A));
  Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_UP));
  EXPECT_EQ(Input().GetAxisRaw("Horizontal"), -1);
  EXPECT_EQ(Input().GetAxisRaw("Vertical"), 1);
  // Up stays held, so that losing focus has an axis to clear further down.
  Feed(Key(SDL_KEYUP, SDL_SCANCODE_A));
  EXPECT_EQ(Input().GetAxisRaw("Horizontal"), 0);
  Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
  Step();
  EXPECT_TRUE(Input().GetKeyDown(KeyCode::Space));

  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
  std::vector<std::pair<bool, bool>> told;  // (focused, pointer held) as each listener call saw it
  // Reads the pointer inside the call to record the state at that moment, not the state after Feed
  // returns.
  Input().onFocusChanged.Add(this, [&](bool focused) { told.emplace_back(focused, Input().PointerHeld()); });
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Feed(focus);
  Feed(focus);  // told once
  EXPECT_FALSE(Input().PointerHeld());
  EXPECT_FALSE(Input().GetKey(KeyCode::Space));
  EXPECT_EQ(Input().GetAxisRaw("Vertical"), 0);
  EXPECT_FALSE(Input().Focused());
  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  Feed(focus);
  EXPECT_TRUE(Input().Focused());
  // The first pair shows the pointer already released when listeners hear of the loss; the second
  // shows that regaining focus does not press it again.
  EXPECT_EQ(told, (std::vector<std::pair<bool, bool>>{{false, false}, {true, false}}));
  // The listener refers to the local vector told, so it must go before the test ends.
  Input().onFocusChanged.Remove(this);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Feed(quit);
  EXPECT_TRUE(result_.quit);
}

TEST_F(EventPumpTest, TheLeftStickFeedsTheRawAxesPastItsDeadZoneUnlessAKeyIsHeld) {
  // Readings are divided by 32767 and y is flipped. -32768 would give slightly less than -1, so it
  // is held at -1. Past the dead zone the value is not stretched: 16384 still gives about 0.5,
  // while 6000 gives 0.
  const struct {
    Sint16 x, y;  // SDL's reading: y grows downwards
    float horizontal, vertical;
  } cases[] = {
      {32767, 0, 1, 0},
      {-32768, 0, -1, 0},
      {0, -32768, 0, 1},  // pushed up
      {0, 16384, 0, -16384.0f / 32767.0f},
      {6000, -6000, 0, 0},  // resting off centre
      {-23170, -23170, -23170.0f / 32767.0f, 23170.0f / 32767.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    // The two axes arrive as separate events, so the result is read after both; until then y still
    // holds the previous case's value.
    Feed(Stick(SDL_CONTROLLER_AXIS_LEFTX, c.x));
    Feed(Stick(SDL_CONTROLLER_AXIS_LEFTY, c.y));
    EXPECT_FLOAT_EQ(Input().GetAxisRaw("Horizontal"), c.horizontal);
    EXPECT_FLOAT_EQ(Input().GetAxisRaw("Vertical"), c.vertical);
  }
  Feed(Stick(SDL_CONTROLLER_AXIS_RIGHTX, 32767));  // the right stick steers nothing
  Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_D));
  // The stick is still at about -0.71 on x, so the key wins there, while the vertical axis, with
  // no key held, keeps the stick's value.
  EXPECT_EQ(Input().GetAxisRaw("Horizontal"), 1);
  EXPECT_FLOAT_EQ(Input().GetAxisRaw("Vertical"), 23170.0f / 32767.0f);

  SDL_Event unplugged{};
  unplugged.type = SDL_CONTROLLERDEVICEREMOVED;
  Feed(unplugged);
  // Only the vertical axis is checked, since D is still held and keeps the horizontal one at 1.
  EXPECT_EQ(Input().GetAxisRaw("Vertical"), 0);
}

TEST_F(EventPumpTest, PadButtonsAreLatchedPerFrameAndOnePressIsTakenOnce) {
  Feed(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
  Feed(PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A));  // a quick tap between two frames
  Feed(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B));
  Step();
  // The release came before the frame began, yet the press must still be seen in it.
  EXPECT_TRUE(Input().GetGamepadButtonDown(GamepadButton::South));
  EXPECT_FALSE(Input().GetGamepadButtonDown(GamepadButton::Start));
  EXPECT_TRUE(Input().TakeGamepadButtonDown(GamepadButton::South));
  EXPECT_FALSE(Input().TakeGamepadButtonDown(GamepadButton::South));
  Feed(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START));
  Step();
  // A press lasts for one frame, so the tap is gone after the next Step even though B and Start
  // are still down.
  EXPECT_FALSE(Input().GetGamepadButtonDown(GamepadButton::South));
  EXPECT_TRUE(Input().GetGamepadButton(GamepadButton::Start));
  EXPECT_TRUE(Input().TakeGamepadButtonDown(GamepadButton::Start));
  Step();
  EXPECT_FALSE(Input().TakeGamepadButtonDown(GamepadButton::Start));  // held, not pressed again

  Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
  Step();
  EXPECT_TRUE(Input().TakeKeyDown(KeyCode::Escape));
  EXPECT_FALSE(Input().TakeKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input().GetKeyDown(KeyCode::Escape));  // taking a press does not undo it
}

TEST_F(EventPumpTest, F11AsksForFullscreenOncePerPressNotPerRepeat) {
  Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_F11));
  EXPECT_TRUE(result_.toggleFullscreen);
  SDL_Event repeat = Key(SDL_KEYDOWN, SDL_SCANCODE_F11);
  repeat.key.repeat = 1;
  Feed(repeat);
  // A repeat counted as a press would have flipped the request back to false.
  EXPECT_TRUE(result_.toggleFullscreen);
  Feed(Key(SDL_KEYUP, SDL_SCANCODE_F11));
  Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_F11));  // twice between two frames: back where it was
  // Nothing resets result_ in between, so the second press flips the pending request from true to
  // false.
  EXPECT_FALSE(result_.toggleFullscreen);
}

}  // namespace
