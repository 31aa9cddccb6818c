#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

/// Plays through the sound device with SDL2_mixer: one channel per voice, two
/// reserved channels that take turns for the music cross-fade.
class MixerAudioBackend : public AudioBackend {
 public:
  /// Opens the device for `voices` one-shots; null with `error` when there is none.
  static std::unique_ptr<MixerAudioBackend> Open(int voices, std::string& error);
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  void PlayEffect(std::shared_ptr<const AudioClip> clip, float gain, float pan) override;
  void PlayMusic(std::shared_ptr<const AudioClip> clip, float gain, float fadeSeconds) override;
  void SetMusicGain(float gain) override;
  void FadeOutAll(float seconds) override;

 private:
  MixerAudioBackend() = default;
  Mix_Chunk* Chunk(const std::shared_ptr<const AudioClip>& clip);

  std::map<const AudioClip*, std::pair<std::shared_ptr<const AudioClip>, Mix_Chunk*>> chunks_;
  int musicChannel_ = 0;
};

}  // namespace engine
