#pragma once
#include "engine/core/Routine.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"

/// A short shake of the camera it sits on (a mine blast, a cannon hit). The
/// offset is put on after everything has moved and taken off again once the
/// frame is drawn, so nothing in the game ever sees the shaken position.
class CameraShake : public engine::Behaviour {
 public:
  /// The longest a shake lasts, in seconds of game time.
  static constexpr float kLongest = 0.3f;

  /// The strongest offset, in metres.
  float strength = 0.25f;

  /// Shakes the level's camera for `seconds` (at most kLongest); a stronger
  /// or longer shake already running is kept.
  static void Start(float seconds);
  /// Seconds of shaking left.
  float Remaining() const { return remaining_; }

  void Fields(engine::FieldVisitor& f) override { f("strength", strength); }

 protected:
  void LateUpdate() override;

 private:
  engine::Routine TakeOffAfterDrawing();

  float remaining_ = 0;
  float length_ = 0;
  float time_ = 0;
  engine::Vec3 unshaken_{0, 0, 0};
  engine::Vec3 shaken_{0, 0, 0};
};
