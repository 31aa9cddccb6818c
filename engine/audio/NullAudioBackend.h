#pragma once
#include <map>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// Plays nothing: counts what it is asked to play and logs it at debug level,
/// so headless runs open no device and tests can see what would have sounded.
class NullAudioBackend : public AudioBackend {
 public:
  void PlayEffect(std::shared_ptr<const AudioClip> clip, float gain, float pan) override;
  void PlayMusic(std::shared_ptr<const AudioClip> clip, float gain, float fadeSeconds) override;
  void SetMusicGain(float gain) override { musicGain_ = gain; }
  void FadeOutAll(float seconds) override;

  /// One-shots started of this clip.
  int Played(const std::string& clip) const;
  int TotalPlayed() const { return total_; }
  /// The music loop now asked for, empty when none.
  const std::string& Music() const { return music_; }
  int MusicChanges() const { return musicChanges_; }
  float MusicGain() const { return musicGain_; }
  int FadeOuts() const { return fadeOuts_; }

 private:
  std::map<std::string, int> played_;
  int total_ = 0;
  std::string music_;
  int musicChanges_ = 0;
  float musicGain_ = 0;
  int fadeOuts_ = 0;
};

}  // namespace engine
