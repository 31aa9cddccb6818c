#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A decoded sound: mono float samples at the mixing rate, loaded once and
/// shared by every voice that plays it.
class AudioClip {
 public:
  static constexpr int kSampleRate = 22050;

  AudioClip(std::string name, std::vector<float> samples, std::filesystem::path file = {});

  /// Decodes a WAV file of any rate and channel count within the sound budgets; null with `error` naming the
  /// file and the reason.
  static std::shared_ptr<const AudioClip> Load(const std::filesystem::path& file, const std::string& name,
                                               std::string& error);
  /// Decodes a WAV file's bytes into mono samples at kSampleRate; false with `error` saying why not.
  static bool Decode(const std::string& bytes, std::vector<float>& samples, std::string& error);

  const std::string& Name() const { return name_; }
  const std::filesystem::path& File() const { return file_; }
  const std::vector<float>& Samples() const { return samples_; }
  double Length() const { return static_cast<double>(samples_.size()) / kSampleRate; }
  /// The largest magnitude of any sample from `seconds` into the clip to its end (0 past the end).
  float PeakFrom(double seconds) const;

 private:
  static constexpr size_t kPeakBlock = 64;

  std::string name_;
  std::vector<float> samples_;
  std::vector<float> tailPeaks_;  // per block: the peak from the block's start to the end
  std::filesystem::path file_;
};

}  // namespace engine
