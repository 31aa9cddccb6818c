/*
 * Writes a 44-byte RIFF header and then the samples, and returns false with a message that starts
 * with the target path when a step fails.
 */
#include "engine/audio/WavFile.h"

#include <fstream>
#include <system_error>

namespace engine {

namespace {
// Emits the low `bytes` bytes, least significant first whatever the host's byte order: 44100
// (0xAC44) in 2 bytes gives 44 AC.
void Put(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}
}  // namespace

bool WavFile::Write(const std::filesystem::path& file, const std::vector<int16_t>& interleaved, int channels,
                    int sampleRate, std::string& error) {
  const std::filesystem::path temporary = file.string() + ".partial";
  const auto dataBytes = static_cast<uint32_t>(interleaved.size() * sizeof(int16_t));
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = file.string() + ": cannot create " + temporary.string();
      return false;
    }
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, so 44 header bytes count as 36.
    Put(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, static_cast<uint32_t>(channels), 2);
    Put(out, static_cast<uint32_t>(sampleRate), 4);
    Put(out, static_cast<uint32_t>(sampleRate * channels * 2), 4);
    Put(out, static_cast<uint32_t>(channels * 2), 2);
    Put(out, 16, 2);
    out.write("data", 4);
    Put(out, dataBytes, 4);
    for (const int16_t sample : interleaved) Put(out, static_cast<uint16_t>(sample), 2);
    // Closing flushes buffered bytes, so a late write error shows in the test below, before the
    // rename.
    out.close();
    if (!out) {
      error = file.string() + ": write failed";
      std::filesystem::remove(temporary);
      return false;
    }
  }
  std::error_code failure;
  std::filesystem::rename(temporary, file, failure);
  if (failure) {
    error = file.string() + ": " + failure.message();
    // The message is taken first, because remove overwrites `failure`.
    std::filesystem::remove(temporary, failure);
    return false;
  }
  return true;
}

}  // namespace engine
