/*
 * Decodes WAV files to mono float samples and tells how loud the rest of a clip can still get.
 * Load lets SDL read and convert the file, reports failure through a null result and `error`, and
 * hands the samples to the constructor, which tabulates the tail peaks once so that PeakFrom is a
 * single lookup.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, std::filesystem::path file)
    : name_(std::move(name)), samples_(std::move(samples)), file_(std::move(file)) {
  tailPeaks_.resize((samples_.size() + kPeakBlock - 1) / kPeakBlock);
  float peak = 0;
  // Running backwards lets one pass carry the peak of everything from i to the end; it is stored
  // at each block's first sample. 130 samples give three blocks, starting at 0, 64 and 128.
  for (size_t i = samples_.size(); i-- > 0;) {
    peak = std::max(peak, std::fabs(samples_[i]));
    if (i % kPeakBlock == 0) tailPeaks_[i / kPeakBlock] = peak;
  }
}

// Rounds down to a block start, so the answer may be too high but not too low: sample 100 reads
// the peak from sample 64 on.
float AudioClip::PeakFrom(double seconds) const {
  const double sample = std::max(0.0, seconds) * kSampleRate;
  const auto block = static_cast<size_t>(sample) / kPeakBlock;
  return block < tailPeaks_.size() ? tailPeaks_[block] : 0.0f;
}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::filesystem::path& file, const std::string& name,
                                                 std::string& error) {
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(file.c_str(), &spec, &buffer, &length)) {
    error = file.string() + ": " + SDL_GetError();
    return nullptr;
  }
  SDL_AudioCVT convert;
  if (SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 1, kSampleRate) < 0) {
    error = file.string() + ": cannot convert: " + SDL_GetError();
    SDL_FreeWAV(buffer);
    return nullptr;
  }
  // SDL converts in place, so the buffer needs len_mult times the source size.
  std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(convert.len_mult));
  std::memcpy(work.data(), buffer, length);
  SDL_FreeWAV(buffer);
  convert.buf = work.data();
  convert.len = static_cast<int>(length);
  if (convert.needed && SDL_ConvertAudio(&convert) < 0) {
    error = file.string() + ": cannot convert: " + SDL_GetError();
    return nullptr;
  }
  const size_t bytes = convert.needed ? static_cast<size_t>(convert.len_cvt) : length;
  std::vector<float> samples(bytes / sizeof(float));
  if (samples.empty()) {
    error = file.string() + ": no samples";
    return nullptr;
  }
  std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
  return std::make_shared<const AudioClip>(name, std::move(samples), file);
}

}  // namespace engine
