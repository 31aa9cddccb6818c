// Inputs kept from fuzzing the sound decoder (fuzz/WavFuzz.cpp), each the whole
// of a WAV clip: a few bytes whose chunks claim gigabytes made the decoder ask
// for them. Each is refused with its reason or decodes to what it holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace {

const std::filesystem::path kInputs = std::filesystem::path(THRONG_TEST_DATA_DIR) / "fuzz_regressions" / "wav";

// Every file in the folder has its line here: the refusal, or the samples it decodes to.
const std::map<std::string, std::string> kTable = {
    {"data_chunk_claims_4_gb_at_1092676_hz.wav", "sample rate 1092676 Hz is outside 1000..384000 Hz"},
    {"data_chunk_claims_4_gb_at_1048664_hz.wav", "sample rate 1048664 Hz is outside 1000..384000 Hz"},
    {"u8_data_chunk_claims_4_gb.wav", "sample rate 1090527040 Hz is outside 1000..384000 Hz"},
    {"data_chunk_claims_4_gb_at_44100_hz.wav", "no samples"},  // one frame, less than one at 22050 Hz
    {"wave_form_without_riff_claims_4_gb.wav", "sample rate 239 Hz is outside 1000..384000 Hz"},
};

TEST(WavFuzzRegressionTest, EveryKeptInputIsRefusedOrDecodesToWhatItHolds) {
  for (const auto& entry : std::filesystem::directory_iterator(kInputs)) {
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    const auto expected = kTable.find(name);
    ASSERT_NE(expected, kTable.end()) << "no line in the table for " << name;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::vector<float> samples;
    std::string error;
    const bool decoded = engine::AudioClip::Decode(bytes.str(), samples, error);
    EXPECT_EQ(decoded ? std::to_string(samples.size()) + " samples" : error, expected->second);
  }
}

}  // namespace
