#pragma once
#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/object/FrameTimes.h"
#include "engine/object/World.h"

/// --frame-report: the wall time of each part of the game's frame, and of the
/// whole frame, over frames 120 to 480 of the run (past the loading and the
/// start screen, into the play), printed at the end as a `frame_report` table
/// of mean, 95th percentile and maximum in milliseconds.
class FrameReport {
 public:
  static constexpr uint64_t kFirstFrame = 120;
  static constexpr uint64_t kLastFrame = 480;

  /// Counts from the world's next frame; when not enabled it keeps and prints nothing.
  FrameReport(const engine::World& world, bool enabled);
  /// Takes the frame just run, its time outside the world's frame included.
  void AfterFrame();
  void Print() const;

 private:
  struct Sample {
    engine::FrameTimes parts;
    double whole;
  };
  const engine::World& world_;
  const bool enabled_;
  const uint64_t start_;
  std::chrono::steady_clock::time_point last_;
  std::vector<Sample> samples_;
};
