#pragma once
#include "AudioOutput.h"
#include "FrameReport.h"
#include "Options.h"
#include "RecordedPlay.h"
#include "StateTrace.h"
#include "engine/object/World.h"

/// What every headless run shares: a world with its sound and state trace,
/// the crowd option, the recording, the start scene, and frames of 1/60 s.
class HeadlessSession {
 public:
  static constexpr double kFrameTime = 1.0 / 60.0;

  HeadlessSession(const Options& options, RecordedPlay& play);
  /// Applies the crowd option, attaches the recording and loads the start scene; false when one fails.
  bool Start();
  /// One frame, then the state trace.
  void Frame();

  engine::World& World() { return world_; }
  AudioOutput& Audio() { return audio_; }
  const FrameReport& Report() const { return report_; }

 private:
  const Options& options_;
  RecordedPlay& play_;
  engine::World world_;
  AudioOutput audio_;
  StateTrace trace_;
  FrameReport report_;
};
