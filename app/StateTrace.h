#pragma once
#include <cstdint>

#include "engine/object/World.h"

/// --state-every N: after every Nth frame of a headless run a line
/// "frame F state HASH", F counted from the run's first frame as a recording
/// counts them, so a recorded run and its replay can be compared frame by
/// frame and the first frame where they part found.
class StateTrace {
 public:
  /// Counts from the world's next frame; `every` 0 prints nothing.
  StateTrace(const engine::World& world, int every);
  /// Prints the line when the frames run so far fall on the interval.
  void AfterFrame() const;

 private:
  const engine::World& world_;
  const uint64_t every_;
  const uint64_t start_;
};
