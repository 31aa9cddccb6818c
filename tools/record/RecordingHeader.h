#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/InputRecording.h"

/// What a recorded play starts from, kept in its recording's header:
///   version TEXT   the game that recorded it (a replay by another warns)
///   seed S         the shared random generator's seed
///   level N        the stored level number at the start
///   money M        the stored money at the start (default 0)
///   scene NAME     the scene started in
///   levels K       levels the bot was asked to play (only in bot runs)
///   crowd N        team members added to every level (only with --crowd)
struct RecordingHeader {
  /// The highest level a play may start at (as --level).
  static constexpr int kMaxLevel = 100000;
  /// The most members --crowd adds.
  static constexpr int kMaxCrowd = 5000;

  std::string version;
  uint64_t seed = 1;
  int level = 1;
  int money = 0;
  std::string scene = "GameScene";
  int levels = 0;  // 0: not a bot run
  int crowd = 0;   // 0: the levels' own crews

  /// The header of a play starting now: this build's version and the stored progress.
  static RecordingHeader Now(uint64_t seed, const std::string& scene, int levels);
  void WriteInto(engine::InputRecording& recording) const;
  /// Reads the header fields; on a fault returns nothing and sets `error`
  /// to "SOURCE:LINE: field NAME: what is wrong" (or "SOURCE: missing header field NAME").
  static std::optional<RecordingHeader> Read(const engine::InputRecording& recording, const std::string& source,
                                             std::string& error);
  bool operator==(const RecordingHeader&) const = default;
};
