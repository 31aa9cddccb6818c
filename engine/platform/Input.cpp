#include "engine/platform/Input.h"

namespace engine {

void InputSystem::FrameStart() {
  framePointerPresses_ = pendingPointerPresses_;
  framePointerReleases_ = pendingPointerReleases_;
  pendingPointerPresses_ = pendingPointerReleases_ = 0;
  for (KeyState& key : keys_) {
    key.framePresses = key.pendingPresses;
    key.pendingPresses = 0;
  }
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

void InputSystem::SetKey(KeyCode key, bool down) {
  KeyState& state = keys_[Index(key)];
  if (down && !state.held) ++state.pendingPresses;
  state.held = down;
}

float InputSystem::Pair(KeyCode negative, KeyCode negative2, KeyCode positive, KeyCode positive2) const {
  float value = 0;
  if (GetKey(positive) || GetKey(positive2)) value += 1;
  if (GetKey(negative) || GetKey(negative2)) value -= 1;
  return value;
}

float InputSystem::GetAxisRaw(std::string_view axis) const {
  if (axis == "Horizontal") return Pair(KeyCode::Left, KeyCode::A, KeyCode::Right, KeyCode::D);
  if (axis == "Vertical") return Pair(KeyCode::Down, KeyCode::S, KeyCode::Up, KeyCode::W);
  return 0;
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
