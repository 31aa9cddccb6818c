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
  void Feed(SDL_Event event) {
    pump_.Handle(event, Input(), {270, 480}, {540, 960}, result_);
  }
  SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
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
  InputSystem& Input() { return World().GetSystem<InputSystem>(); }

  EventPump pump_;
  EventPump::Result result_;
};

TEST_F(EventPumpTest, MouseAndTouchDriveThePointerInPixelsFromTheBottomLeft) {
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 30));
  EXPECT_TRUE(Input().PointerHeld());
  EXPECT_EQ(Input().PointerPosition(), Vec2(20, 960 - 60));
  Feed(Mouse(SDL_MOUSEMOTION, 100, 400));
  EXPECT_EQ(Input().PointerPosition(), Vec2(200, 160));
  Feed(Mouse(SDL_MOUSEBUTTONUP, 100, 400));
  EXPECT_FALSE(Input().PointerHeld());

  Feed(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
  EXPECT_TRUE(Input().PointerHeld());
  EXPECT_EQ(Input().PointerPosition(), Vec2(135, 240));
  Feed(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));  // a second finger does not take over
  Feed(Finger(SDL_FINGERMOTION, 8, 0.9f, 0.9f));
  EXPECT_EQ(Input().PointerPosition(), Vec2(135, 240));
  Feed(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
  EXPECT_EQ(Input().PointerPosition(), Vec2(270, 480));
  Feed(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
  EXPECT_FALSE(Input().PointerHeld());
}

TEST_F(EventPumpTest, KeysFeedTheRawAxesAndFocusLossLetsGo) {
  Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_A));
  Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_UP));
  EXPECT_EQ(Input().GetAxisRaw("Horizontal"), -1);
  EXPECT_EQ(Input().GetAxisRaw("Vertical"), 1);
  Feed(Key(SDL_KEYUP, SDL_SCANCODE_A));
  EXPECT_EQ(Input().GetAxisRaw("Horizontal"), 0);
  Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
  Step();
  EXPECT_TRUE(Input().GetKeyDown(KeyCode::Space));

  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
  std::vector<std::pair<bool, bool>> told;  // (focused, pointer held) as each listener call saw it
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
  EXPECT_EQ(told, (std::vector<std::pair<bool, bool>>{{false, false}, {true, false}}));
  Input().onFocusChanged.Remove(this);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Feed(quit);
  EXPECT_TRUE(result_.quit);
}

}  // namespace
