/*
 * Collects input between frames, hands it to the game in per-frame steps, and can record or replay
 * it. Live events enter through the Set functions, which do nothing during a replay; recorded ones
 * enter through Apply. Both end in the same Put functions and MovePointer, which drop values that
 * change nothing and pass the rest to Note for recording. FrameStart must run once before each
 * frame's readers: it applies the replayed changes that are due, then turns what is pending into
 * that frame's presses and releases.
 */
#include "engine/platform/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/InputRecording.h"

namespace engine {

namespace {
// The names follow the enum's order, since Named turns a position into the enum value and NameOf
// does the reverse. A new key needs its name at the matching place.
constexpr std::array<std::string_view, static_cast<size_t>(KeyCode::Count)> kKeyNames = {
    "Space", "E", "Q", "W", "A", "S", "D", "Left", "Right", "Up", "Down", "Escape", "Return", "P", "F11"};
constexpr std::array<std::string_view, static_cast<size_t>(GamepadButton::Count)> kButtonNames = {"South", "Start"};

template <class E, size_t N>
std::optional<E> Named(const std::array<std::string_view, N>& names, std::string_view name) {
  for (size_t i = 0; i < N; ++i) {
    // The match is exact and case-sensitive: "Q" is found at position 2, "q" is not found.
    if (names[i] == name) return static_cast<E>(i);
  }
  return std::nullopt;
}
}  // namespace

std::optional<KeyCode> InputSystem::KeyNamed(std::string_view name) { return Named<KeyCode>(kKeyNames, name); }

std::optional<GamepadButton> InputSystem::GamepadButtonNamed(std::string_view name) {
  return Named<GamepadButton>(kButtonNames, name);
}

// Count is the table's size and not a key, so it must not be passed here.
std::string_view InputSystem::NameOf(KeyCode key) { return kKeyNames[Index(key)]; }
std::string_view InputSystem::NameOf(GamepadButton button) { return kButtonNames[Index(button)]; }

void InputSystem::FrameStart() {
  if (replay_) {
    // Between frames the world's frame count is the number of the frame about to run.
    const uint64_t frame = ReplayedFrames();
    // The changes must be in frame order, because the loop stops at the first later one. With
    // frames 0, 0 and 3, frame 0 applies two changes and the third waits for frame 3.
    while (replayed_ < replay_->changes.size() && replay_->changes[replayed_].frame <= frame) {
      Apply(replay_->changes[replayed_++]);
    }
  }
  // Presses and releases are counted, so a click that starts and ends between two frames still
  // shows up as both. Clearing the pending counts makes each one last a single frame.
  framePointerPresses_ = pendingPointerPresses_;
  framePointerReleases_ = pendingPointerReleases_;
  pendingPointerPresses_ = pendingPointerReleases_ = 0;
  for (KeyState& key : keys_) key.Latch();
  for (KeyState& button : buttons_) button.Latch();
}

void InputSystem::SetFocused(bool focused) {
  if (!replay_) PutFocus(focused);
}

void InputSystem::SetPointerPosition(const Vec2& pixels) {
  if (!replay_) MovePointer(pixels);
}

void InputSystem::SetPointerDown(bool down) {
  if (!replay_) PutPointerDown(down);
}

void InputSystem::SetKey(KeyCode key, bool down) {
  if (!replay_) PutKey(key, down);
}

void InputSystem::SetGamepadButton(GamepadButton button, bool down) {
  if (!replay_) PutGamepadButton(button, down);
}

void InputSystem::SetGamepadAxis(GamepadAxis axis, float value) {
  if (replay_) return;
  // An event carries one axis, but the stick is stored and recorded as a whole, so the other axis
  // is kept from the current position.
  Vec2 stick = Stick();
  (axis == GamepadAxis::LeftX ? stick.x : stick.y) = std::clamp(value, -1.0f, 1.0f);
  PutStick(stick);
}

void InputSystem::RecordInto(InputRecording* recording) {
  // Only the pointer is kept, so the recording must outlive its use here; null ends recording.
  recording_ = recording;
  // Frames are counted from the start of the recording. A change at world frame 130 in a recording
  // begun at 100 is stamped 30, and a replay begun at 500 applies it at 530.
  recordStart_ = world_.Clock().frameCount;
}

void InputSystem::ReplayFrom(const InputRecording* recording) {
  // While this is set, live input is ignored; null lets it through again. The recording must stay
  // alive and unchanged in order until then.
  replay_ = recording;
  replayStart_ = world_.Clock().frameCount;
  replayed_ = 0;
}

uint64_t InputSystem::RecordedFrames() const { return world_.Clock().frameCount - recordStart_; }
uint64_t InputSystem::ReplayedFrames() const { return world_.Clock().frameCount - replayStart_; }

void InputSystem::MovePointer(const Vec2& pixels) {
  if (pixels == pointer_) return;
  pointer_ = pixels;
  InputChange change;
  change.position = pixels;
  Note(change);
}

void InputSystem::PutPointerDown(bool down) {
  if (down == pointerHeld_) return;
  pointerHeld_ = down;
  if (down) {
    ++pendingPointerPresses_;
  } else {
    ++pendingPointerReleases_;
  }
  InputChange change;
  change.kind = down ? InputChange::Kind::Press : InputChange::Kind::Release;
  Note(change);
}

void InputSystem::PutKey(KeyCode key, bool down) {
  if (!keys_[Index(key)].Press(down)) return;
  InputChange change;
  change.kind = down ? InputChange::Kind::KeyDown : InputChange::Kind::KeyUp;
  change.key = key;
  Note(change);
}

void InputSystem::PutGamepadButton(GamepadButton button, bool down) {
  if (!buttons_[Index(button)].Press(down)) return;
  InputChange change;
  change.kind = down ? InputChange::Kind::PadDown : InputChange::Kind::PadUp;
  change.button = button;
  Note(change);
}

void InputSystem::PutStick(const Vec2& position) {
  if (position == Stick()) return;
  // DeadZoned reads this array by axis index, so the horizontal value must sit at LeftX and the
  // vertical one at LeftY.
  sticks_ = {position.x, position.y};
  InputChange change;
  change.kind = InputChange::Kind::Stick;
  change.position = position;
  Note(change);
}

void InputSystem::PutFocus(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  InputChange change;
  change.kind = focused ? InputChange::Kind::FocusGained : InputChange::Kind::FocusLost;
  Note(change);
  // Listeners are called last, when the new focus is already stored and recorded.
  onFocusChanged.Invoke(focused);
}

void InputSystem::Apply(const InputChange& change) {
  // Positions are stretched from the recorded screen to the current one: (100, 200) recorded at
  // 540x960 becomes (200, 400) at 1080x1920. The recorded size must not be zero.
  const Vec2 scale{static_cast<float>(Screen::Width()) / replay_->screen.x,
                   static_cast<float>(Screen::Height()) / replay_->screen.y};
  switch (change.kind) {
    case InputChange::Kind::Move:
      MovePointer(change.position * scale);
      break;
    case InputChange::Kind::Press:
    case InputChange::Kind::Release:
      // A move folded into the button's entry is undone in its original order, move first.
      if (change.hasPosition) MovePointer(change.position * scale);
      PutPointerDown(change.kind == InputChange::Kind::Press);
      break;
    case InputChange::Kind::KeyDown:
    case InputChange::Kind::KeyUp:
      PutKey(change.key, change.kind == InputChange::Kind::KeyDown);
      break;
    case InputChange::Kind::PadDown:
    case InputChange::Kind::PadUp:
      PutGamepadButton(change.button, change.kind == InputChange::Kind::PadDown);
      break;
    case InputChange::Kind::Stick:
      PutStick(change.position);
      break;  // not a screen position: not scaled
    case InputChange::Kind::FocusLost:
    case InputChange::Kind::FocusGained:
      PutFocus(change.kind == InputChange::Kind::FocusGained);
      break;
  }
}

void InputSystem::Note(const InputChange& change) {
  if (!recording_) return;
  std::vector<InputChange>& changes = recording_->changes;
  InputChange stamped = change;
  stamped.frame = RecordedFrames();
  // A move straight before a press or release in the same frame is written as one line.
  const bool button = change.kind == InputChange::Kind::Press || change.kind == InputChange::Kind::Release;
  // Only a move that is the very last entry is folded; one from an earlier frame stays separate so
  // that it replays at its own time.
  if (button && !changes.empty() && changes.back().kind == InputChange::Kind::Move &&
      changes.back().frame == stamped.frame) {
    stamped.position = changes.back().position;
    stamped.hasPosition = true;
    changes.pop_back();
  }
  changes.push_back(stamped);
}

float InputSystem::Pair(KeyCode negative, KeyCode negative2, KeyCode positive, KeyCode positive2) const {
  float value = 0;
  // Two keys for the same direction still count as 1, and opposite directions cancel to 0.
  if (GetKey(positive) || GetKey(positive2)) value += 1;
  if (GetKey(negative) || GetKey(negative2)) value -= 1;
  return value;
}

float InputSystem::DeadZoned(GamepadAxis axis) const {
  const float value = sticks_[Index(axis)];
  // Values outside the dead zone are not rescaled, so the result jumps from 0 straight to the
  // stick's reading.
  return std::fabs(value) < kStickDeadZone ? 0.0f : value;
}

float InputSystem::GetAxisRaw(std::string_view axis) const {
  if (axis == "Horizontal") {
    // Any held key of the axis overrides the stick, even when opposite keys cancel: Left and Right
    // together give 0 whatever the stick says.
    const bool keys = GetKey(KeyCode::Left) || GetKey(KeyCode::A) || GetKey(KeyCode::Right) || GetKey(KeyCode::D);
    return keys ? Pair(KeyCode::Left, KeyCode::A, KeyCode::Right, KeyCode::D) : DeadZoned(GamepadAxis::LeftX);
  }
  if (axis == "Vertical") {
    const bool keys = GetKey(KeyCode::Down) || GetKey(KeyCode::S) || GetKey(KeyCode::Up) || GetKey(KeyCode::W);
    return keys ? Pair(KeyCode::Down, KeyCode::S, KeyCode::Up, KeyCode::W) : DeadZoned(GamepadAxis::LeftY);
  }
  // An unknown axis name reads as a centred stick.
  return 0;
}

namespace {
// One size for the whole process, used until SetSize is called. Apply reads it for each replayed
// change, so it must be current before FrameStart.
int screenWidth = 540;
int screenHeight = 960;
}  // namespace

int Screen::Width() { return screenWidth; }
int Screen::Height() { return screenHeight; }
void Screen::SetSize(int width, int height) {
  screenWidth = width;
  screenHeight = height;
}

}  // namespace engine
