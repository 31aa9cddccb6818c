#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/object/EventRegistry.h"
#include "engine/object/World.h"

namespace engine {

class InputRecording;
struct InputChange;

enum class KeyCode { Space, E, Q, W, A, S, D, Left, Right, Up, Down, Escape, Return, P, F11, Count };
/// Gamepad buttons by position: South is A on an Xbox pad, Cross on a PlayStation one.
enum class GamepadButton { South, Start, Count };
/// The left stick, -1..1 with +x right and +y up.
enum class GamepadAxis { LeftX, LeftY, Count };

/// Pointer (mouse or touch), keys, a gamepad and raw axes. The window back end
/// and tests feed it through the Set methods; game code reads it. Presses are
/// latched at the start of each frame, so a press between two frames is seen as
/// "down this frame" for exactly one frame even when it is released again.
/// A recording can listen to every change, or replace the live input.
class InputSystem final : public System {
 public:
  explicit InputSystem(World& world)
      : onFocusChanged(world.Service<EventRegistry>().Get<bool>("InputSystem::onFocusChanged")), world_(world) {}
  void FrameStart() override;

  // Live input; ignored while a recording is replayed.
  void SetPointerPosition(const Vec2& pixels);
  void SetPointerDown(bool down);
  void SetKey(KeyCode key, bool down);
  void SetGamepadButton(GamepadButton button, bool down);
  /// Clamped to -1..1.
  void SetGamepadAxis(GamepadAxis axis, float value);
  /// Whether the window has the input focus (true until told otherwise).
  bool Focused() const { return focused_; }
  /// Raises onFocusChanged when the focus comes or goes; recorded as input, so
  /// a replay keeps its own course.
  void SetFocused(bool focused);
  /// Told the new focus; a game pauses itself on false.
  Event<bool>& onFocusChanged;  // one of the world's named events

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
  bool GetKeyDown(KeyCode key) const { return keys_[Index(key)].Down(); }
  bool GetGamepadButton(GamepadButton button) const { return buttons_[Index(button)].held; }
  bool GetGamepadButtonDown(GamepadButton button) const { return buttons_[Index(button)].Down(); }
  /// The left stick as set, before its dead zone.
  Vec2 Stick() const { return {sticks_[0], sticks_[1]}; }
  /// Whether the key went down this frame and no one has taken the press yet;
  /// takes it, so one press acts once however many listeners look.
  bool TakeKeyDown(KeyCode key) { return keys_[Index(key)].Take(); }
  bool TakeGamepadButtonDown(GamepadButton button) { return buttons_[Index(button)].Take(); }
  /// "Horizontal" (left/right arrows, A/D) and "Vertical" (up/down arrows, W/S):
  /// -1, 0 or 1 from the keys; while no key of the axis is held, the left
  /// stick's position past its dead zone.
  float GetAxisRaw(std::string_view axis) const;

  /// Keys and pad buttons by the names data files and recordings use ("Escape",
  /// "F11", "South"); nothing for an unknown name.
  static std::optional<KeyCode> KeyNamed(std::string_view name);
  static std::optional<GamepadButton> GamepadButtonNamed(std::string_view name);
  static std::string_view NameOf(KeyCode key);
  static std::string_view NameOf(GamepadButton button);
  /// Stick positions nearer the centre than this read as 0 (worn sticks rest off centre).
  static constexpr float kStickDeadZone = 0.25f;

 private:
  struct KeyState {
    bool held = false;
    int pendingPresses = 0;
    int framePresses = 0;
    bool taken = false;
    bool Down() const { return framePresses > 0; }
    bool Take() {
      if (!Down() || taken) return false;
      taken = true;
      return true;
    }
    /// False when it was already so.
    bool Press(bool down) {
      if (down == held) return false;
      if (down) ++pendingPresses;
      held = down;
      return true;
    }
    void Latch() {
      framePresses = pendingPresses;
      pendingPresses = 0;
      taken = false;
    }
  };
  template <class E>
  static size_t Index(E value) {
    return static_cast<size_t>(value);
  }
  float Pair(KeyCode negative, KeyCode negative2, KeyCode positive, KeyCode positive2) const;
  float DeadZoned(GamepadAxis axis) const;
  void MovePointer(const Vec2& pixels);
  void PutPointerDown(bool down);
  void PutKey(KeyCode key, bool down);
  void PutGamepadButton(GamepadButton button, bool down);
  void PutStick(const Vec2& position);
  void PutFocus(bool focused);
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
  std::array<KeyState, static_cast<size_t>(GamepadButton::Count)> buttons_{};
  std::array<float, static_cast<size_t>(GamepadAxis::Count)> sticks_{};
  bool focused_ = true;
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
