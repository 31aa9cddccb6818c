#pragma once
#include <cstdint>

#include "engine/math/Math.h"

union SDL_Event;

namespace engine {

class InputSystem;

/// Turns SDL's events into input: the mouse's left button and the first finger
/// on a touch screen both drive the pointer (pixels of the drawing surface,
/// origin bottom left, y up); the game's keys set their key states; a game
/// controller's left stick, south and start buttons set the gamepad's. Losing
/// the window's focus lets go of everything held, then tells the input of the loss.
class EventPump {
 public:
  struct Result {
    bool quit = false;              // the window was closed
    bool resized = false;           // the drawing surface changed size
    bool toggleFullscreen = false;  // F11 was pressed (an odd number of times)
  };

  /// Handles every pending event. `points` is the window's size in screen
  /// points (mouse units), `pixels` its drawing surface's.
  Result Pump(InputSystem& input, const Vec2& points, const Vec2& pixels);
  /// One event (Pump's body; tests feed events through it).
  void Handle(const SDL_Event& event, InputSystem& input, const Vec2& points, const Vec2& pixels, Result& result);

 private:
  bool fingerDown_ = false;
  int64_t finger_ = 0;
};

}  // namespace engine
