/*
 * Mixes voices into 16-bit stereo PCM in memory, with no device. Play and fade calls only edit the
 * voice list; Advance turns elapsed time into a number of frames and Render appends them to the
 * output. A new voice therefore starts at the first frame rendered after the call, so time must be
 * advanced up to an event before it is played.
 */
#include "engine/audio/SoftwareMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kHalfPi = 1.57079632679f;
// Above this level a soft knee bends the sum down, so no sample reaches full scale.
constexpr float kKnee = 0.8f;

// Up to the knee the signal is unchanged, and tanh takes over with the same slope, so there is no
// kink. An input of 1.0 comes out near 0.95.
float Limit(float x) {
  const float magnitude = std::fabs(x);
  if (magnitude <= kKnee) return x;
  const float bent = kKnee + (1 - kKnee) * std::tanh((magnitude - kKnee) / (1 - kKnee));
  return std::copysign(bent, x);
}

int16_t ToPcm(float x) { return static_cast<int16_t>(std::lround(std::clamp(Limit(x), -1.0f, 1.0f) * 32767.0f)); }
}  // namespace

// The change of fade per frame: one second gives 1/22050, and zero or less completes the fade in a
// single frame.
float SoftwareMixer::FadeStep(float seconds) { return seconds > 0 ? 1.0f / (seconds * AudioClip::kSampleRate) : 1.0f; }

void SoftwareMixer::PlayEffect(std::shared_ptr<const AudioClip> clip, float gain, float pan) {
  // Equal-power panning keeps a sound as loud wherever it sits.
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * 0.5f * kHalfPi;
  Voice voice;
  voice.clip = std::move(clip);
  voice.gain = gain;
  // The factor of root two makes the centre come out as 1 on each side, and full left as about
  // 1.41 and 0.
  voice.left = std::cos(angle) * std::sqrt(2.0f);
  voice.right = std::sin(angle) * std::sqrt(2.0f);
  voices_.push_back(std::move(voice));
}

void SoftwareMixer::PlayMusic(std::shared_ptr<const AudioClip> clip, float gain, float fadeSeconds) {
  for (Voice& voice : voices_) {
    // Loops already fading out keep the pace they were given.
    if (voice.music && voice.fadeStep >= 0) voice.fadeStep = -FadeStep(fadeSeconds);
  }
  musicGain_ = gain;
  if (!clip) return;
  Voice voice;
  voice.clip = std::move(clip);
  voice.music = true;
  voice.fade = 0;
  voice.fadeStep = FadeStep(fadeSeconds);
  voices_.push_back(std::move(voice));
}

void SoftwareMixer::SetMusicGain(float gain) { musicGain_ = gain; }

void SoftwareMixer::FadeOutAll(float seconds) {
  for (Voice& voice : voices_) voice.fadeStep = -FadeStep(seconds);
}

void SoftwareMixer::Advance(double seconds) {
  time_ += seconds;
  // Frames are counted from total time, so rounding errors do not add up: steps of 1/60 s are
  // 367.5 frames each, yet two of them make 735.
  const auto target = static_cast<int64_t>(std::llround(time_ * AudioClip::kSampleRate));
  if (target > rendered_) Render(target - rendered_);
}

void SoftwareMixer::Render(int64_t frames) {
  const size_t start = output_.size();
  std::vector<float> mix(static_cast<size_t>(frames) * 2, 0.0f);
  for (Voice& voice : voices_) {
    const std::vector<float>& samples = voice.clip->Samples();
    const float gain = voice.music ? musicGain_ : voice.gain;
    for (int64_t i = 0; i < frames; ++i) {
      if (voice.position >= samples.size()) {
        if (!voice.music) break;
        // Music wraps round to its start, where an effect ends.
        voice.position = 0;
      }
      voice.fade = std::clamp(voice.fade + voice.fadeStep, 0.0f, 1.0f);
      const float sample = samples[voice.position++] * gain * voice.fade;
      mix[static_cast<size_t>(i) * 2] += sample * voice.left;
      mix[static_cast<size_t>(i) * 2 + 1] += sample * voice.right;
      // A loop that has faded out is marked as a finished effect, because the erase below spares
      // anything still flagged as music.
      if (voice.fade <= 0 && voice.fadeStep < 0) {
        voice.position = samples.size();
        voice.music = false;
        break;
      }
    }
  }
  std::erase_if(voices_,
                [](const Voice& voice) { return !voice.music && voice.position >= voice.clip->Samples().size(); });
  // Limiting happens here, on the finished sum, since the float mix may exceed full scale while
  // voices are being added.
  output_.resize(start + mix.size());
  std::transform(mix.begin(), mix.end(), output_.begin() + static_cast<std::ptrdiff_t>(start), ToPcm);
  rendered_ += frames;
}

}  // namespace engine
