#pragma once
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Object.h"
#include "engine/object/World.h"

/// Counts the characters that leave the floor: any living team member or free
/// character whose height drops below the floor's surface by more than a
/// stumble. Each character counts once. Call Observe once a frame.
class FallCounter {
 public:
  struct Fall {
    engine::Vec3 where;  // where it was first seen below the floor
    double time = 0;     // game time then
  };

  /// Below this height a character has left the floor (whose top is at 0).
  static constexpr float kFallenHeight = -1.0f;

  explicit FallCounter(engine::World& world) : world_(world) {}

  void Observe();
  const std::vector<Fall>& Falls() const { return falls_; }

 private:
  engine::World& world_;
  std::vector<engine::ObjectId> counted_;
  std::vector<Fall> falls_;
};
