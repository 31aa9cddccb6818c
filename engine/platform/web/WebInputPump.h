#pragma once
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/platform/Input.h"

namespace engine {

/// Turns a page's events into input, as the desktop's event pump does: the
/// mouse's left button and the first finger on the canvas drive the pointer
/// (pixels of the drawing surface, origin bottom left, y up; a second finger
/// is ignored), the game's keys set their key states, and the page losing the
/// focus or being hidden lets go of everything held, then tells the input of
/// the loss. The page's callbacks only queue; Pump applies the queue between frames.
class WebInputPump {
 public:
  /// Listens on the canvas (pointer) and the window (keys, focus, visibility).
  explicit WebInputPump(const std::string& canvasSelector);
  ~WebInputPump();
  WebInputPump(const WebInputPump&) = delete;
  WebInputPump& operator=(const WebInputPump&) = delete;

  /// Applies every queued event. `css` is the canvas's size on the page, `pixels` its drawing surface's.
  void Pump(InputSystem& input, const Vec2& css, const Vec2& pixels);

  /// The page asks for a pause (hidden or without focus) or lets it go.
  void QueueFocus(bool focused);
  void QueuePointer(bool isDown, bool isUp, float cssX, float cssY);
  void QueueKey(KeyCode key, bool down);
  /// A touch of one finger; fingers after the first held one are ignored.
  void QueueTouch(long finger, int phase, float cssX, float cssY);

  enum TouchPhase { kTouchStart, kTouchMove, kTouchEnd };

 private:
  struct Queued {
    enum class Kind { Pointer, Key, Focus } kind;
    bool down = false;
    bool up = false;
    KeyCode key = KeyCode::Count;
    float x = 0, y = 0;
  };

  std::string canvas_;
  std::vector<Queued> queue_;
  bool fingerDown_ = false;
  long finger_ = 0;
  bool focused_ = true;
};

}  // namespace engine
