#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

/// Writes 16-bit PCM WAV files whole: a temporary file is written, then renamed
/// over the target, so a failed write leaves no half file.
class WavFile {
 public:
  static bool Write(const std::filesystem::path& file, const std::vector<int16_t>& interleaved, int channels,
                    int sampleRate, std::string& error);
};

}  // namespace engine
