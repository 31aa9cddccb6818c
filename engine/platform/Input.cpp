#include "engine/platform/Input.h"

#include "engine/platform/InputRecording.h"

namespace engine {

void InputSystem::FrameStart() {
  if (replay_) {
    // Between frames the world's frame count is the number of the frame about to run.
    const uint64_t frame = ReplayedFrames();
    while (replayed_ < replay_->changes.size() && replay_->changes[replayed_].frame <= frame) {
      Apply(replay_->changes[replayed_++]);
    }
  }
  framePointerPresses_ = pendingPointerPresses_;
  framePointerReleases_ = pendingPointerReleases_;
  pendingPointerPresses_ = pendingPointerReleases_ = 0;
  for (KeyState& key : keys_) {
    key.framePresses = key.pendingPresses;
    key.pendingPresses = 0;
  }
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

void InputSystem::RecordInto(InputRecording* recording) {
  recording_ = recording;
  recordStart_ = world_.Clock().frameCount;
}

void InputSystem::ReplayFrom(const InputRecording* recording) {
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
  KeyState& state = keys_[Index(key)];
  if (down == state.held) return;
  if (down) ++state.pendingPresses;
  state.held = down;
  InputChange change;
  change.kind = down ? InputChange::Kind::KeyDown : InputChange::Kind::KeyUp;
  change.key = key;
  Note(change);
}

void InputSystem::Apply(const InputChange& change) {
  const Vec2 scale{static_cast<float>(Screen::Width()) / replay_->screen.x,
                   static_cast<float>(Screen::Height()) / replay_->screen.y};
  switch (change.kind) {
    case InputChange::Kind::Move: MovePointer(change.position * scale); break;
    case InputChange::Kind::Press:
    case InputChange::Kind::Release:
      if (change.hasPosition) MovePointer(change.position * scale);
      PutPointerDown(change.kind == InputChange::Kind::Press);
      break;
    case InputChange::Kind::KeyDown:
    case InputChange::Kind::KeyUp: PutKey(change.key, change.kind == InputChange::Kind::KeyDown); break;
  }
}

void InputSystem::Note(const InputChange& change) {
  if (!recording_) return;
  std::vector<InputChange>& changes = recording_->changes;
  InputChange stamped = change;
  stamped.frame = RecordedFrames();
  // A move straight before a press or release in the same frame is written as one line.
  const bool button = change.kind == InputChange::Kind::Press || change.kind == InputChange::Kind::Release;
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
