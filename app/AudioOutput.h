#pragma once
#include <string>

#include "engine/audio/SoftwareMixer.h"

namespace engine {
class World;
}
struct Options;

/// Where a run's sound goes: the sound device in a window, an offline mix
/// written to a WAV file with --audio-out (with the list of every sound asked
/// for beside it), nowhere otherwise.
class AudioOutput {
 public:
  AudioOutput(engine::World& world, const Options& options, bool windowed);
  /// Writes the offline mix and its cue list; false, with a message, when they cannot be written.
  bool Finish();
  /// The cue list beside a mix: "mix.wav" gives "mix.cues.txt".
  static std::string CueFile(const std::string& mixFile);

 private:
  engine::World& world_;
  std::string file_;
  engine::SoftwareMixer* mixer_ = nullptr;
};
