#pragma once

namespace engine {
class Transform;
}

/// A key a crowd character can collect; the level's keys implement it, so the
/// character needs no knowledge of doors.
class IKeyPickup {
 public:
  virtual ~IKeyPickup() = default;

  /// Hands the key to the crowd: it rides with `point`, its effect plays at `effectTransform`.
  virtual void TakeKey(engine::Transform* point, engine::Transform* effectTransform) = 0;
};
