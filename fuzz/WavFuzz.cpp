// Feeds arbitrary bytes to the sound decoder as the contents of a WAV clip.
// It either refuses them with a reason or gives mono samples within the
// sound budget; a crash, an out-of-memory or a huge allocation is a finding.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/platform/Budgets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SDL_Init(0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::vector<float> samples;
  std::string error;
  if (!engine::AudioClip::Decode(bytes, samples, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (samples.empty() || static_cast<int64_t>(samples.size()) > engine::budget::kDecodedSamples) std::abort();
  return 0;
}
