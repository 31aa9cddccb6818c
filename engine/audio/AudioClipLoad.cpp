// Decoding through SDL's WAV reader and converter (the desktop build).
#include <SDL.h>

#include <cstring>

#include "engine/audio/AudioClip.h"

namespace engine {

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
