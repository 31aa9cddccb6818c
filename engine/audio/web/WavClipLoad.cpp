// A WAV reader of our own for builds without SDL: PCM of 8, 16 or 32 bits or
// 32-bit float, any channel count (mixed down) and any rate (resampled linearly).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/platform/BoundedFile.h"
#include "engine/platform/Budgets.h"

namespace engine {

namespace {

// Built byte by byte, lowest first, so neither the host's byte order nor the alignment of the
// pointer matters. Each byte is widened to unsigned before its shift; as a plain int, a top byte
// of 128 or more would be shifted into the sign bit.
uint32_t Read32(const unsigned char* bytes) {
  return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}
uint16_t Read16(const unsigned char* bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }

struct Format {
  uint16_t encoding = 0;  // 1 integer PCM, 3 float
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint16_t bits = 0;
};

// Scales one sample to about -1..1. 8-bit samples are unsigned around 128, so 0 gives -1, 128
// gives 0 and 255 gives 0.992; the wider integers are signed, so a 16-bit 0x8000 gives -1. Float
// samples pass through unclamped.
float Sample(const unsigned char* at, const Format& format) {
  switch (format.bits) {
    case 8:
      return (static_cast<float>(at[0]) - 128.0f) / 128.0f;
    case 16:
      return static_cast<float>(static_cast<int16_t>(Read16(at))) / 32768.0f;
    case 32:
      if (format.encoding == 3) {
        const uint32_t bits = Read32(at);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
      }
      return static_cast<float>(static_cast<double>(static_cast<int32_t>(Read32(at))) / 2147483648.0);
    default:
      return 0.0f;
  }
}

// Walks the input in steps of rate / kSampleRate and blends the two neighbours of each position.
// At half the clip rate the step is 0.5, so output 1 reads position 0.5, the mean of inputs 0 and
// 1. The count is rounded down, so a single sample at twice the clip rate yields nothing.
std::vector<float> Resample(const std::vector<float>& in, uint32_t rate) {
  if (rate == static_cast<uint32_t>(AudioClip::kSampleRate) || in.empty()) return in;
  const double step = static_cast<double>(rate) / AudioClip::kSampleRate;
  const auto count = static_cast<size_t>(static_cast<double>(in.size()) / step);
  std::vector<float> out(count);
  for (size_t i = 0; i < count; ++i) {
    const double at = static_cast<double>(i) * step;
    const auto first = static_cast<size_t>(at);
    // Positions past the last input have no right neighbour: with 4 inputs and a step of 0.5,
    // output 7 reads position 3.5 and repeats input 3.
    const size_t second = std::min(first + 1, in.size() - 1);
    const auto weight = static_cast<float>(at - static_cast<double>(first));
    out[i] = in[first] + (in[second] - in[first]) * weight;
  }
  return out;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::Load(const std::filesystem::path& file, const std::string& name,
                                                 std::string& error) {
  const BoundedFile::Result read = BoundedFile::Read(file, budget::kSoundFileBytes);
  if (!read.Ok()) {
    error = file.string() + ": " + read.problem;
    return nullptr;
  }
  const std::vector<unsigned char> bytes(read.bytes.begin(), read.bytes.end());
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = file.string() + ": not a WAV file";
    return nullptr;
  }
  Format format;
  const unsigned char* data = nullptr;
  size_t dataBytes = 0;
  // Chunks may come in either order, since decoding waits until the walk ends; a repeated one
  // replaces the earlier.
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const uint32_t size = Read32(&bytes[at + 4]);
    const size_t body = at + 8;
    // A size larger than what is left in the file is cut to the bytes present, so a truncated data
    // chunk still plays as far as it goes.
    const size_t available = std::min<size_t>(size, bytes.size() - body);
    // A shorter fmt chunk is passed over, which leaves encoding 0 and fails the format check
    // below.
    if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && available >= 16) {
      format = {Read16(&bytes[body]), Read16(&bytes[body + 2]), Read32(&bytes[body + 4]), Read16(&bytes[body + 14])};
    } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
      data = &bytes[body];
      dataBytes = available;
    }
    // Chunks are padded to an even length that their size leaves out: a 5-byte chunk at 12 has its
    // body at 20, and the next header is at 26.
    at = body + size + (size & 1);
  }
  const bool integer = format.encoding == 1 && (format.bits == 8 || format.bits == 16 || format.bits == 32);
  const bool floating = format.encoding == 3 && format.bits == 32;
  if (!integer && !floating) {
    error = file.string() + ": fmt: only PCM of 8, 16 or 32 bits or 32-bit float is read";
    return nullptr;
  }
  // Both values are divisors further down, so this has to come before the frame and length
  // arithmetic.
  if (format.channels == 0 || int64_t{format.rate} < budget::kMinSampleRate ||
      int64_t{format.rate} > budget::kMaxSampleRate) {
    error = file.string() + ": fmt: no channels, or a sample rate outside " + std::to_string(budget::kMinSampleRate) +
            ".." + std::to_string(budget::kMaxSampleRate) + " Hz";
    return nullptr;
  }
  if (!data) {
    error = file.string() + ": no data chunk";
    return nullptr;
  }
  // 16-bit stereo takes 2 * 2 = 4 bytes a frame; 10 data bytes then make 2 frames and the last 2
  // bytes are dropped.
  const size_t frameBytes = size_t{format.channels} * (format.bits / 8);
  // Counted before decoding: a low rate claimed in the header multiplies the resampled length.
  const int64_t converted = static_cast<int64_t>(dataBytes / frameBytes) * AudioClip::kSampleRate / format.rate + 1;
  if (converted > budget::kDecodedSamples) {
    error = file.string() + ": decodes to " + std::to_string(converted) + " samples, more than " +
            std::to_string(budget::kDecodedSamples);
    return nullptr;
  }
  std::vector<float> mono(dataBytes / frameBytes);
  for (size_t frame = 0; frame < mono.size(); ++frame) {
    float sum = 0.0f;
    for (size_t channel = 0; channel < format.channels; ++channel) {
      sum += Sample(data + frame * frameBytes + channel * (format.bits / 8), format);
    }
    // Averaging rather than summing keeps the mix in the range of its channels: 0.5 and -0.1
    // become 0.2.
    mono[frame] = sum / static_cast<float>(format.channels);
  }
  std::vector<float> samples = Resample(mono, format.rate);
  // Reached when the data holds less than one whole frame, or when resampling rounds a very short
  // clip down to nothing.
  if (samples.empty()) {
    error = file.string() + ": no samples";
    return nullptr;
  }
  return std::make_shared<const AudioClip>(name, std::move(samples), file);
}

}  // namespace engine
