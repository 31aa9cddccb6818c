/*
 * Drains SDL's event queue and translates each event into calls on the input system. Pump starts
 * with an empty Result and has Handle fill it, so its flags cover just that call's events. Mouse
 * and touch feed the same pointer, and the finger that steers is remembered from one pump to the
 * next. Window requests are only reported in the Result, for the caller to carry out.
 */
#include "engine/platform/EventPump.h"

#include <SDL2/SDL.h>

#include <optional>

#include "engine/platform/Input.h"

namespace engine {

namespace {

// Scancodes stand for the key's place on the keyboard, so W, A, S and D keep their positions on
// other layouts. Keys not listed give nothing and are dropped by Handle.
std::optional<KeyCode> KeyOf(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_SPACE:
      return KeyCode::Space;
    case SDL_SCANCODE_E:
      return KeyCode::E;
    case SDL_SCANCODE_Q:
      return KeyCode::Q;
    case SDL_SCANCODE_W:
      return KeyCode::W;
    case SDL_SCANCODE_A:
      return KeyCode::A;
    case SDL_SCANCODE_S:
      return KeyCode::S;
    case SDL_SCANCODE_D:
      return KeyCode::D;
    case SDL_SCANCODE_LEFT:
      return KeyCode::Left;
    case SDL_SCANCODE_RIGHT:
      return KeyCode::Right;
    case SDL_SCANCODE_UP:
      return KeyCode::Up;
    case SDL_SCANCODE_DOWN:
      return KeyCode::Down;
    case SDL_SCANCODE_ESCAPE:
      return KeyCode::Escape;
    case SDL_SCANCODE_RETURN:
      return KeyCode::Return;
    case SDL_SCANCODE_P:
      return KeyCode::P;
    case SDL_SCANCODE_F11:
      return KeyCode::F11;
    default:
      return std::nullopt;
  }
}

std::optional<GamepadButton> ButtonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return GamepadButton::South;
    case SDL_CONTROLLER_BUTTON_START:
      return GamepadButton::Start;
    default:
      return std::nullopt;
  }
}

/// SDL's stick reading (-32768..32767, y down) as -1..1 with y up.
float StickValue(Uint8 axis, Sint16 value) {
  // The lowest reading, -32768, lands just past -1; SetGamepadAxis clamps it.
  const float unit = static_cast<float>(value) / 32767.0f;
  return axis == SDL_CONTROLLER_AXIS_LEFTY ? -unit : unit;
}

/// Mouse coordinates (points from the top left) to pixels from the bottom left.
Vec2 FromPoints(int x, int y, const Vec2& points, const Vec2& pixels) {
  // On a high-density screen the two sizes differ: in a 400x800 point window with 800x1600 pixels,
  // the mouse at (100, 200) becomes (200, 1200). A window without size uses scale 1 instead of
  // dividing by zero.
  const Vec2 scale = points.x > 0 && points.y > 0 ? pixels / points : Vec2{1, 1};
  return {static_cast<float>(x) * scale.x, pixels.y - static_cast<float>(y) * scale.y};
}

/// Touch coordinates (0..1 from the top left) to pixels from the bottom left.
Vec2 FromTouch(float x, float y, const Vec2& pixels) { return {x * pixels.x, (1.0f - y) * pixels.y}; }

}  // namespace

EventPump::Result EventPump::Pump(InputSystem& input, const Vec2& points, const Vec2& pixels) {
  Result result;
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event, input, points, pixels, result);
  return result;
}

void EventPump::Handle(const SDL_Event& event, InputSystem& input, const Vec2& points, const Vec2& pixels,
                       Result& result) {
  switch (event.type) {
    case SDL_QUIT:
      result.quit = true;
      break;
    case SDL_WINDOWEVENT:
      // SIZE_CHANGED also arrives when the program itself resizes the window, which SDL's RESIZED
      // event does not.
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) result.resized = true;
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // The release of a key or button may go to another window once focus is lost, so the
        // pointer and all keys are let go here.
        input.SetPointerDown(false);
        // A finger still on the screen is forgotten; its later motion and lift are ignored until a
        // new touch begins.
        fingerDown_ = false;
        for (int key = 0; key < static_cast<int>(KeyCode::Count); ++key) input.SetKey(static_cast<KeyCode>(key), false);
        input.SetFocused(false);  // told after the release, so listeners see nothing held
      }
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input.SetFocused(true);
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // the finger events carry it
      input.SetPointerPosition(FromPoints(event.motion.x, event.motion.y, points, pixels));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      // The position goes in before the button, so that a press is seen where it happened. The
      // recording can then also store both as one entry.
      input.SetPointerPosition(FromPoints(event.button.x, event.button.y, points, pixels));
      input.SetPointerDown(event.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_FINGERDOWN:
      if (fingerDown_) break;  // one finger steers; the others are ignored
      fingerDown_ = true;
      // Motion and lift count only for this id. When this finger lifts, another one already on the
      // screen does not take over; it has to touch again.
      finger_ = event.tfinger.fingerId;
      input.SetPointerPosition(FromTouch(event.tfinger.x, event.tfinger.y, pixels));
      input.SetPointerDown(true);
      break;
    case SDL_FINGERMOTION:
      if (fingerDown_ && event.tfinger.fingerId == finger_) {
        input.SetPointerPosition(FromTouch(event.tfinger.x, event.tfinger.y, pixels));
      }
      break;
    case SDL_FINGERUP:
      if (fingerDown_ && event.tfinger.fingerId == finger_) {
        fingerDown_ = false;
        input.SetPointerPosition(FromTouch(event.tfinger.x, event.tfinger.y, pixels));
        input.SetPointerDown(false);
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (const auto key = KeyOf(event.key.keysym.scancode)) input.SetKey(*key, event.type == SDL_KEYDOWN);
      // Held keys repeat their key-down event, which would flip the window back and forth. Two
      // real presses in one pump cancel out.
      if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F11 && !event.key.repeat) {
        result.toggleFullscreen = !result.toggleFullscreen;
      }
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // Here `which` is a device index, while the removal event below carries an instance id,
      // hence the lookup there.
      SDL_GameControllerOpen(event.cdevice.which);  // SDL keeps it; its events now arrive
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.cdevice.which)) SDL_GameControllerClose(pad);
      // A pad pulled out mid-run must not leave the crowd running.
      input.SetGamepadAxis(GamepadAxis::LeftX, 0);
      input.SetGamepadAxis(GamepadAxis::LeftY, 0);
      // All pads feed one shared stick and button state, so removing one also clears what another
      // is holding until that pad sends its next event.
      for (int button = 0; button < static_cast<int>(GamepadButton::Count); ++button) {
        input.SetGamepadButton(static_cast<GamepadButton>(button), false);
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      // Only the left stick is used; other axes and the triggers are ignored.
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        input.SetGamepadAxis(GamepadAxis::LeftX, StickValue(event.caxis.axis, event.caxis.value));
      } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        input.SetGamepadAxis(GamepadAxis::LeftY, StickValue(event.caxis.axis, event.caxis.value));
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const auto button = ButtonOf(event.cbutton.button)) {
        input.SetGamepadButton(*button, event.type == SDL_CONTROLLERBUTTONDOWN);
      }
      break;
    default:
      break;
  }
}

}  // namespace engine
