#include "engine/platform/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {

void InputSystem::FrameStart() {
  framePointerPresses_ = pendingPointerPresses_;
  framePointerReleases_ = pendingPointerReleases_;
  pendingPointerPresses_ = pendingPointerReleases_ = 0;
  for (KeyState& key : keys_) key.Latch();
  for (KeyState& button : buttons_) button.Latch();
}

void InputSystem::SetPointerDown(bool down) {
  if (down == pointerHeld_) return;
  pointerHeld_ = down;
  if (down) {
    ++pendingPointerPresses_;
  } else {
    ++pendingPointerReleases_;
  }
}

void InputSystem::SetKey(KeyCode key, bool down) { keys_[Index(key)].Press(down); }

void InputSystem::SetGamepadButton(GamepadButton button, bool down) { buttons_[Index(button)].Press(down); }

void InputSystem::SetGamepadAxis(GamepadAxis axis, float value) { sticks_[Index(axis)] = std::clamp(value, -1.0f, 1.0f); }

float InputSystem::Stick(GamepadAxis axis) const {
  const float value = sticks_[Index(axis)];
  return std::fabs(value) < kStickDeadZone ? 0.0f : value;
}

float InputSystem::Pair(KeyCode negative, KeyCode negative2, KeyCode positive, KeyCode positive2) const {
  float value = 0;
  if (GetKey(positive) || GetKey(positive2)) value += 1;
  if (GetKey(negative) || GetKey(negative2)) value -= 1;
  return value;
}

float InputSystem::GetAxisRaw(std::string_view axis) const {
  if (axis == "Horizontal") {
    const bool keys = GetKey(KeyCode::Left) || GetKey(KeyCode::A) || GetKey(KeyCode::Right) || GetKey(KeyCode::D);
    return keys ? Pair(KeyCode::Left, KeyCode::A, KeyCode::Right, KeyCode::D) : Stick(GamepadAxis::LeftX);
  }
  if (axis == "Vertical") {
    const bool keys = GetKey(KeyCode::Down) || GetKey(KeyCode::S) || GetKey(KeyCode::Up) || GetKey(KeyCode::W);
    return keys ? Pair(KeyCode::Down, KeyCode::S, KeyCode::Up, KeyCode::W) : Stick(GamepadAxis::LeftY);
  }
  return 0;
}

namespace {
constexpr std::array<std::string_view, static_cast<size_t>(KeyCode::Count)> kKeyNames = {
    "Space", "E", "Q", "W", "A", "S", "D", "Left", "Right", "Up", "Down", "Escape", "Return", "P", "F11"};
constexpr std::array<std::string_view, static_cast<size_t>(GamepadButton::Count)> kButtonNames = {"South", "Start"};

template <class E, size_t N>
std::optional<E> Named(const std::array<std::string_view, N>& names, std::string_view name) {
  for (size_t i = 0; i < N; ++i) {
    if (names[i] == name) return static_cast<E>(i);
  }
  return std::nullopt;
}
}  // namespace

std::optional<KeyCode> InputSystem::KeyNamed(std::string_view name) { return Named<KeyCode>(kKeyNames, name); }

std::optional<GamepadButton> InputSystem::GamepadButtonNamed(std::string_view name) {
  return Named<GamepadButton>(kButtonNames, name);
}

namespace {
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
