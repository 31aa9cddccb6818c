#pragma once
#include <array>
#include <string_view>

#include "engine/math/Math.h"
#include "engine/object/World.h"

namespace engine {

class InputRecording;
struct InputChange;

enum class KeyCode { Space, E, Q, W, A, S, D, Left, Right, Up, Down, Escape, Return, P, Count };

/// Pointer (mouse or touch), keys and raw axes. The window back end and tests
/// feed it through the Set/Press methods; game code reads it. Presses are
/// latched at the start of each frame, so a press between two frames is seen as
/// "down this frame" for exactly one frame even when it is released again.
/// A recording can listen to every change, or replace the live input.
class InputSystem final : public System {
 public:
  explicit InputSystem(World& world) : world_(world) {}
  void FrameStart() override;

  // Live input; ignored while a recording is replayed.
  void SetPointerPosition(const Vec2& pixels);
  void SetPointerDown(bool down);
  void SetKey(KeyCode key, bool down);

  /// From now on every change of the input is added to `recording`, stamped
  /// with the frame it is seen in, counted from the next frame as 0 (null
  /// stops). The caller keeps it alive.
  void RecordInto(InputRecording* recording);
  /// Feeds `recording`'s changes in at the start of their frames, the next
  /// frame being its frame 0, its positions scaled from its screen to this
  /// one; live input is ignored meanwhile (null gives it back). The caller
  /// keeps it alive.
  void ReplayFrom(const InputRecording* recording);
  /// Frames run since recording or replaying started.
  uint64_t RecordedFrames() const;
  uint64_t ReplayedFrames() const;
  bool Replaying() const { return replay_ != nullptr; }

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
  void MovePointer(const Vec2& pixels);
  void PutPointerDown(bool down);
  void PutKey(KeyCode key, bool down);
  void Apply(const InputChange& change);
  void Note(const InputChange& change);

  World& world_;
  InputRecording* recording_ = nullptr;
  uint64_t recordStart_ = 0;
  const InputRecording* replay_ = nullptr;
  uint64_t replayStart_ = 0;
  size_t replayed_ = 0;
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
