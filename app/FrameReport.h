#pragma once
#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/object/FrameTimes.h"
#include "engine/object/World.h"
#include "engine/render/gl/GlBackend.h"

/// --frame-report: the wall time of each part of the game's frame, and of the
/// whole frame, over 361 frames of the run (by default frames 120 to 480: past
/// the loading and the start screen, into the play), printed at the end as a
/// `frame_report` table of mean, 95th percentile and maximum in milliseconds.
/// With a GL back end the drawing is told in its parts: collecting the frame
/// and handing it over (waiting for the frame before) on the game's thread, and
/// the render thread's drawing.
class FrameReport {
 public:
  static constexpr uint64_t kDefaultFirstFrame = 120;
  static constexpr uint64_t kFrames = 361;

  /// Counts from the world's next frame; when not enabled it keeps and prints nothing.
  FrameReport(const engine::World& world, bool enabled, uint64_t firstFrame = kDefaultFirstFrame,
              const engine::GlBackend* drawing = nullptr);
  /// Takes the frame just run, its time outside the world's frame included.
  void AfterFrame();
  void Print() const;

 private:
  struct Sample {
    engine::FrameTimes parts;
    engine::GlBackend::Times drawing;
    double whole;
  };
  const engine::World& world_;
  const bool enabled_;
  const uint64_t start_;
  const uint64_t firstFrame_;
  const engine::GlBackend* drawing_;
  std::chrono::steady_clock::time_point last_;
  std::vector<Sample> samples_;
};
