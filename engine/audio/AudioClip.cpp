/*
 * Holds decoded samples with precomputed tail peaks, so PeakFrom needs no scan.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, std::filesystem::path file)
    : name_(std::move(name)), samples_(std::move(samples)), file_(std::move(file)) {
  tailPeaks_.resize((samples_.size() + kPeakBlock - 1) / kPeakBlock);
  float peak = 0;
  // Runs backwards so `peak` already covers everything later when a block's first sample is
  // reached.
  for (size_t i = samples_.size(); i-- > 0;) {
    peak = std::max(peak, std::fabs(samples_[i]));
    if (i % kPeakBlock == 0) tailPeaks_[i / kPeakBlock] = peak;
  }
}

// Rounds down to a block start: sample 100 reads block 1, from sample 64, so the result may be too
// high but never too low.
float AudioClip::PeakFrom(double seconds) const {
  const double sample = std::max(0.0, seconds) * kSampleRate;
  const auto block = static_cast<size_t>(sample) / kPeakBlock;
  return block < tailPeaks_.size() ? tailPeaks_[block] : 0.0f;
}

}  // namespace engine
