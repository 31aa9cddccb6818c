#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// Our own mixer: renders the sounds it is given into 16-bit stereo at the clip
/// rate, in whatever time it is told passes. Driven by game time it gives the
/// same samples on every run.
class SoftwareMixer : public AudioBackend {
 public:
  void PlayEffect(std::shared_ptr<const AudioClip> clip, float gain, float pan) override;
  void PlayMusic(std::shared_ptr<const AudioClip> clip, float gain, float fadeSeconds) override;
  void SetMusicGain(float gain) override;
  void FadeOutAll(float seconds) override;
  void Advance(double seconds) override;

  /// Interleaved left and right samples rendered so far.
  const std::vector<int16_t>& Output() const { return output_; }
  int Voices() const { return static_cast<int>(voices_.size()); }

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    size_t position = 0;
    float gain = 1;
    float left = 1;
    float right = 1;
    bool music = false;
    float fade = 1;
    float fadeStep = 0;  // per sample; the voice ends when a fade out reaches 0
  };
  void Render(int64_t frames);
  static float FadeStep(float seconds);

  std::vector<Voice> voices_;
  std::vector<int16_t> output_;
  float musicGain_ = 1;
  double time_ = 0;
  int64_t rendered_ = 0;
};

}  // namespace engine
