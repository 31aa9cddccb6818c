#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

/// Where the audio system's decisions turn into sound: a device, an offline
/// mix or nothing at all. Gains and pans arrive with every volume applied.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  /// Starts a one-shot now. Pan is -1 (left) to 1 (right).
  virtual void PlayEffect(std::shared_ptr<const AudioClip> clip, float gain, float pan) = 0;
  /// Cross-fades from the current music loop to `clip` (null: fades the music out).
  virtual void PlayMusic(std::shared_ptr<const AudioClip> clip, float gain, float fadeSeconds) = 0;
  /// Changes the gain of the music that plays now.
  virtual void SetMusicGain(float gain) = 0;
  /// Fades every sound out and ends it.
  virtual void FadeOutAll(float seconds) = 0;
  /// Time moves on; an offline mix renders it.
  virtual void Advance(double seconds) { (void)seconds; }
};

}  // namespace engine
