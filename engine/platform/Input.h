#pragma once
#include <array>
#include <string_view>

#include "engine/math/Math.h"
#include "engine/object/World.h"

namespace engine {

enum class KeyCode { Space, E, Q, W, A, S, D, Left, Right, Up, Down, Escape, Return, P, Count };

/// Pointer (mouse or touch), keys and raw axes. The window back end and tests
/// feed it through the Set/Press methods; game code reads it. Presses are
/// latched at the start of each frame, so a press between two frames is seen as
/// "down this frame" for exactly one frame even when it is released again.
class InputSystem final : public System {
 public:
  explicit InputSystem(World&) {}
  void FrameStart() override;

  void SetPointerPosition(const Vec2& pixels) { pointer_ = pixels; }
  void SetPointerDown(bool down);
  void SetKey(KeyCode key, bool down);

  Vec2 PointerPosition() const { return pointer_; }
  bool PointerHeld() const { return pointerHeld_; }
  bool PointerPressedThisFrame() const { return framePointerPresses_ > 0; }
  bool PointerReleasedThisFrame() const { return framePointerReleases_ > 0; }
  bool GetKey(KeyCode key) const { return keys_[Index(key)].held; }
  bool GetKeyDown(KeyCode key) const { return keys_[Index(key)].framePresses > 0; }
  /// "Horizontal" (left/right arrows, A/D) and "Vertical" (up/down arrows, W/S): -1, 0 or 1.
  float GetAxisRaw(std::string_view axis) const;

 private:
  struct KeyState {
    bool held = false;
    int pendingPresses = 0;
    int framePresses = 0;
  };
  static size_t Index(KeyCode key) { return static_cast<size_t>(key); }
  float Pair(KeyCode negative, KeyCode negative2, KeyCode positive, KeyCode positive2) const;

  Vec2 pointer_{0, 0};
  bool pointerHeld_ = false;
  int pendingPointerPresses_ = 0;
  int pendingPointerReleases_ = 0;
  int framePointerPresses_ = 0;
  int framePointerReleases_ = 0;
  std::array<KeyState, static_cast<size_t>(KeyCode::Count)> keys_{};
};

/// Game-facing shorthand for the current world's input.
class Input {
 public:
  static InputSystem& System() { return World::Current().GetSystem<InputSystem>(); }
  static Vec3 MousePosition() {
    const Vec2 p = System().PointerPosition();
    return {p.x, p.y, 0};
  }
  static bool GetKeyDown(KeyCode key) { return System().GetKeyDown(key); }
  static bool GetKey(KeyCode key) { return System().GetKey(key); }
  static float GetAxisRaw(std::string_view axis) { return System().GetAxisRaw(axis); }
};

/// Size of the drawing surface in pixels (540x960 portrait until a window says otherwise).
class Screen {
 public:
  static int Width();
  static int Height();
  static void SetSize(int width, int height);
};

}  // namespace engine
