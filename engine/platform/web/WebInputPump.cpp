/*
 * Collects the page's mouse, touch, key and focus events in a queue and replays them into the
 * InputSystem when Pump is called. The callbacks translate browser events and reach the object
 * through the user data pointer; the Queue methods store them, with touches reduced to pointer
 * events of a single finger. Coordinates stay in CSS pixels until Pump, which scales and flips
 * them with the sizes it is given. The finger being followed is tracked while queuing, but the
 * focus state changes only in Pump.
 */
#include "engine/platform/web/WebInputPump.h"

#include <emscripten/html5.h>

#include <cstring>
#include <optional>

namespace engine {

namespace {

// The codes name physical keys, not characters, so W, A, S and D keep their positions on any
// keyboard layout. An unlisted code gives nothing.
std::optional<KeyCode> KeyOf(const char* code) {
  static constexpr struct {
    const char* code;
    KeyCode key;
  } kKeys[] = {{"Space", KeyCode::Space},
               {"KeyE", KeyCode::E},
               {"KeyQ", KeyCode::Q},
               {"KeyW", KeyCode::W},
               {"KeyA", KeyCode::A},
               {"KeyS", KeyCode::S},
               {"KeyD", KeyCode::D},
               {"ArrowLeft", KeyCode::Left},
               {"ArrowRight", KeyCode::Right},
               {"ArrowUp", KeyCode::Up},
               {"ArrowDown", KeyCode::Down},
               {"Escape", KeyCode::Escape},
               {"Enter", KeyCode::Return},
               {"NumpadEnter", KeyCode::Return},
               {"KeyP", KeyCode::P}};
  for (const auto& entry : kKeys) {
    if (std::strcmp(entry.code, code) == 0) return entry.key;
  }
  return std::nullopt;
}

WebInputPump& Pump(void* userData) { return *static_cast<WebInputPump*>(userData); }

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* userData) {
  // The button is checked only for presses and releases, since a move is not caused by a button
  // and its field says nothing useful.
  if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && event->button != 0) return EM_FALSE;
  Pump(userData).QueuePointer(type == EMSCRIPTEN_EVENT_MOUSEDOWN, type == EMSCRIPTEN_EVENT_MOUSEUP,
                              static_cast<float>(event->targetX), static_cast<float>(event->targetY));
  return EM_TRUE;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* userData) {
  // A cancelled touch counts as an end too, so the pointer is not left held when the browser takes
  // the touch away.
  const int phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? WebInputPump::kTouchStart
                    : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? WebInputPump::kTouchMove
                                                         : WebInputPump::kTouchEnd;
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& touch = event->touches[i];
    // The list also holds fingers that are down but had no part in this event.
    if (!touch.isChanged) continue;
    Pump(userData).QueueTouch(touch.identifier, phase, static_cast<float>(touch.targetX),
                              static_cast<float>(touch.targetY));
  }
  // Handled: the browser neither scrolls nor makes mouse events of it.
  return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* userData) {
  const std::optional<KeyCode> key = KeyOf(event->code);
  // Keys the game does not use stay with the browser, so its own shortcuts keep working.
  if (!key) return EM_FALSE;
  // Auto-repeat is not queued but still reported as handled, so a held arrow or space does not
  // scroll the page.
  if (!event->repeat) Pump(userData).QueueKey(*key, type == EMSCRIPTEN_EVENT_KEYDOWN);
  return EM_TRUE;
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void* userData) {
  Pump(userData).QueueFocus(type == EMSCRIPTEN_EVENT_FOCUS);
  return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* userData) {
  // Hiding the page is queued as a loss of focus, and showing it as a return.
  Pump(userData).QueueFocus(!event->hidden);
  return EM_FALSE;
}

}  // namespace

// The address of this object is registered with every callback, so it must stay in place until the
// destructor removes them; copying is deleted for the same reason.
WebInputPump::WebInputPump(const std::string& canvasSelector) : canvas_(canvasSelector) {
  const char* canvas = canvas_.c_str();
  emscripten_set_mousedown_callback(canvas, this, EM_TRUE, OnMouse);
  // Up and move on the whole page, so a drag that leaves the canvas still ends.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(canvas, this, EM_TRUE, OnMouse);
  emscripten_set_touchstart_callback(canvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(canvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(canvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, OnTouch);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnFocus);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnFocus);
  emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
}

WebInputPump::~WebInputPump() {
  const char* canvas = canvas_.c_str();
  // A null callback removes the one set for the same target and event, so this list has to match
  // the constructor's.
  emscripten_set_mousedown_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousemove_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchstart_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchmove_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchend_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchcancel_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, nullptr);
}

// For focus events Pump reads the new state from down.
void WebInputPump::QueueFocus(bool focused) { queue_.push_back({Queued::Kind::Focus, focused, !focused}); }

void WebInputPump::QueuePointer(bool isDown, bool isUp, float cssX, float cssY) {
  queue_.push_back({Queued::Kind::Pointer, isDown, isUp, KeyCode::Count, cssX, cssY});
}

void WebInputPump::QueueKey(KeyCode key, bool down) { queue_.push_back({Queued::Kind::Key, down, !down, key}); }

void WebInputPump::QueueTouch(long finger, int phase, float cssX, float cssY) {
  if (phase == kTouchStart) {
    if (fingerDown_) return;  // one finger steers; the others are ignored
    fingerDown_ = true;
    finger_ = finger;
    QueuePointer(true, false, cssX, cssY);
    return;
  }
  // Moves and ends count only for the finger that started the press, so lifting a second finger
  // does not release the pointer.
  if (!fingerDown_ || finger != finger_) return;
  if (phase == kTouchEnd) fingerDown_ = false;
  QueuePointer(false, phase == kTouchEnd, cssX, cssY);
}

void WebInputPump::Pump(InputSystem& input, const Vec2& css, const Vec2& pixels) {
  // The surface can have more pixels than the page shows. With css 400 by 800 and pixels 800 by
  // 1600 the scale is 2, and a touch at (100, 50) from the top left becomes (200, 1500) from the
  // bottom left. A canvas without size falls back to 1, avoiding a division by zero.
  const Vec2 scale = css.x > 0 && css.y > 0 ? pixels / css : Vec2{1, 1};
  // Events are applied in order of arrival, so a press and release queued between two calls both
  // reach the input.
  for (const Queued& event : queue_) {
    switch (event.kind) {
      case Queued::Kind::Pointer:
        // The position goes first, so a press takes effect where it happened and not at the
        // previous place.
        input.SetPointerPosition({event.x * scale.x, pixels.y - event.y * scale.y});
        if (event.down) input.SetPointerDown(true);
        if (event.up) input.SetPointerDown(false);
        break;
      case Queued::Kind::Key:
        input.SetKey(event.key, event.down);
        break;
      case Queued::Kind::Focus:
        // Blur and hiding often come together: only a change counts.
        if (event.down == focused_) break;
        focused_ = event.down;
        if (!focused_) {
          input.SetPointerDown(false);
          // The held finger is forgotten: its further moves are ignored, and the next touch start
          // can take the pointer.
          fingerDown_ = false;
          // Key releases go to whatever has the focus now and may never arrive here, so every key
          // is let go.
          for (int key = 0; key < static_cast<int>(KeyCode::Count); ++key)
            input.SetKey(static_cast<KeyCode>(key), false);
        }
        input.SetFocused(focused_);  // told after the release, so listeners see nothing held
        break;
    }
  }
  queue_.clear();
}

}  // namespace engine
