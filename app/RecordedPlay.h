#pragma once
#include <optional>
#include <string>

#include "engine/object/World.h"
#include "engine/platform/InputRecording.h"
#include "record/RecordingHeader.h"

struct Options;

/// The run's side of --record and --replay: it loads the recording to replay
/// and lets its header fill in the flags the command line leaves out, hooks the
/// input of the run's world, and writes the recording when the run ends.
class RecordedPlay {
 public:
  /// Loads --replay's file; false (and `error`) when it cannot be used.
  bool Open(Options& options, std::string& error);
  /// Stores the replayed play's starting money (after the data directory is chosen).
  void SetUpProgress() const;
  /// Starts recording or replaying the input of `world`.
  void Attach(engine::World& world, const Options& options);
  bool Replaying() const { return replay_.has_value(); }
  /// "FILE:LINE" of the replayed recording's scene field, for messages about it.
  const std::string& SceneSource() const { return sceneSource_; }
  bool Recording() const { return !file_.empty(); }
  /// Headless, the screen takes the recording's size, so positions replay exactly.
  void UseRecordedScreen() const;
  /// Frames a replay runs: the recording's length.
  uint64_t End() const { return replay_ ? replay_->end : 0; }
  /// Levels the recorded bot run was asked to play (0: not a bot run).
  int Levels() const { return replayHeader_.levels; }
  /// A bot run says how many levels it plays, for the recording's header.
  void SetLevels(int levels) { header_.levels = levels; }
  /// Writes the recording (if any) with the frames `world` ran; false after printing why not.
  bool Finish(const engine::World& world);

 private:
  std::string file_;
  std::string sceneSource_;
  std::optional<engine::InputRecording> replay_;
  RecordingHeader replayHeader_;
  engine::InputRecording recording_;
  RecordingHeader header_;
};
