// Decoding through SDL's WAV reader and converter (the desktop build).
#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/platform/BoundedFile.h"
#include "engine/platform/Budgets.h"

namespace engine {

namespace {

// Reads little-endian whatever the host's byte order: bytes 01 02 00 00 give 513. The cast to
// uint8_t keeps a byte above 127 from being sign-extended. The caller makes sure that four bytes
// exist at `at`.
uint32_t ReadU32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
  return value;
}

void WriteU32(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

/// The chunk sizes of a RIFF file cut to what the file holds: SDL allocates what a chunk claims before
/// reading it, so a few bytes claiming gigabytes would take them. A clip cut short plays what it holds.
std::string WithChunksInFile(std::string bytes) {
  size_t first = 0;  // where the chunks inside the WAVE form start
  if (bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0) {
    // The RIFF size does not count its own 8-byte header, hence the largest honest value is the
    // file size less 8.
    WriteU32(bytes, 4, std::min<uint32_t>(ReadU32(bytes, 4), static_cast<uint32_t>(bytes.size() - 8)));
    first = 12;
  } else if (bytes.compare(0, 4, "WAVE") == 0) {
    first = 4;  // SDL also reads a WAVE form without its RIFF header
  } else {
    return bytes;
  }
  // The condition guarantees a whole chunk header, so `left` cannot wrap below zero.
  for (size_t at = first; at + 8 <= bytes.size();) {
    const size_t left = bytes.size() - at - 8;
    const uint32_t length = ReadU32(bytes, at + 4);
    if (length > left) {
      // This chunk now runs to the end of the file, so there is no further one to look at.
      WriteU32(bytes, at + 4, static_cast<uint32_t>(left));
      break;
    }
    // Chunks are padded to an even length: one of 5 bytes takes 8 + 5 + 1 = 14.
    at += 8 + length + (length & 1);
  }
  return bytes;
}

}  // namespace

// Puts the file in front of either kind of error, since Decode sees only bytes and cannot name it.
std::shared_ptr<const AudioClip> AudioClip::Load(const std::filesystem::path& file, const std::string& name,
                                                 std::string& error) {
  BoundedFile::Result read = BoundedFile::Read(file, budget::kSoundFileBytes);
  if (!read.Ok()) {
    error = file.string() + ": " + read.problem;
    return nullptr;
  }
  std::vector<float> samples;
  if (!Decode(read.bytes, samples, error)) {
    error = file.string() + ": " + error;
    return nullptr;
  }
  return std::make_shared<const AudioClip>(name, std::move(samples), file);
}

bool AudioClip::Decode(const std::string& bytes, std::vector<float>& samples, std::string& error) {
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // Must outlive the load below, as SDL reads from this memory without copying it. The 1 passed to
  // SDL_LoadWAV_RW makes it close the stream, on failure too.
  const std::string bounded = WithChunksInFile(bytes);
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bounded.data(), static_cast<int>(bounded.size())), 1, &spec, &buffer,
                      &length)) {
    error = SDL_GetError();
    return false;
  }
  // Frees SDL's buffer on every return from here on.
  const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(buffer, &SDL_FreeWAV);
  if (spec.freq < budget::kMinSampleRate || spec.freq > budget::kMaxSampleRate) {
    error = "sample rate " + std::to_string(spec.freq) + " Hz is outside " + std::to_string(budget::kMinSampleRate) +
            ".." + std::to_string(budget::kMaxSampleRate) + " Hz";
    return false;
  }
  const int64_t frameBytes = int64_t{SDL_AUDIO_BITSIZE(spec.format) / 8} * spec.channels;
  // Whole frames only: 10 bytes at 4 per frame count as 2. The guard avoids a division by zero.
  const int64_t frames = frameBytes > 0 ? length / frameBytes : 0;
  if (frames == 0) {
    error = "no samples";
    return false;
  }
  // Counted before converting: a low rate claimed in the header multiplies the converted length.
  const int64_t converted = frames * kSampleRate / spec.freq + 1;
  if (converted > budget::kDecodedSamples) {
    error = "decodes to " + std::to_string(converted) + " samples, more than " +
            std::to_string(budget::kDecodedSamples) + " (" + std::to_string(budget::kDecodedSamples / kSampleRate) +
            " s)";
    return false;
  }
  SDL_AudioCVT convert;
  // The target is mono float in native byte order at the mixing rate. A negative result is an
  // error; 0 means the data already has that form, and `needed` is then unset.
  if (SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 1, kSampleRate) < 0) {
    error = std::string("cannot convert: ") + SDL_GetError();
    return false;
  }
  // SDL converts in place, so the buffer must have room for len_mult times the input, the largest
  // size any stage reaches.
  const int64_t workBytes = int64_t{length} * convert.len_mult;
  if (workBytes > budget::kSoundConversionBytes) {
    error = "needs " + std::to_string(workBytes >> 20) + " MiB to convert, more than " +
            std::to_string(budget::kSoundConversionBytes >> 20) + " MiB";
    return false;
  }
  std::vector<Uint8> work(static_cast<size_t>(workBytes));
  std::memcpy(work.data(), buffer, length);
  convert.buf = work.data();
  convert.len = static_cast<int>(length);
  if (convert.needed && SDL_ConvertAudio(&convert) < 0) {
    error = std::string("cannot convert: ") + SDL_GetError();
    return false;
  }
  // len_cvt holds the converted size after a conversion; without one the input bytes are already
  // the result.
  const size_t outBytes = convert.needed ? static_cast<size_t>(convert.len_cvt) : length;
  // Capped at the buffer so the copy below cannot read past it; the division drops an incomplete
  // last sample.
  samples.assign(std::min(outBytes, work.size()) / sizeof(float), 0.0f);
  if (samples.empty()) {
    error = "no samples";
    return false;
  }
  std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
  return true;
}

}  // namespace engine
