/*
 * Tests game sound from the request for a clip down to the rendered samples, and the WAV files
 * underneath. The fixture writes tones of known loudness to a scratch folder, points the global
 * assets root at it and steps a World in 1/60 s frames. Requests are then judged by the recorded
 * cues, by the counters of the null backend, or by peaks in the interleaved stereo output of a
 * SoftwareMixer. Installing a mixer replaces the null backend, so a test reads one or the other at
 * a time. The WavFileTest cases need no world and work on files in their own folders.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SoftwareMixer.h"
#include "engine/audio/WavFile.h"
#include "engine/object/World.h"
#include "engine/scene/Assets.h"

namespace {

using engine::AudioBus;
using engine::AudioClip;
using engine::AudioCueOutcome;
using engine::AudioSystem;
using engine::NullAudioBackend;
using engine::SoftwareMixer;

constexpr int kRate = AudioClip::kSampleRate;
// What the game promises its players (README, Sound), written out here so a
// changed limit in the engine fails these tests instead of moving with them.
constexpr int kVoices = 16;
constexpr int kVoicesOfOneClip = 3;
// A bound on the summed peak: one voice peaking at 16000 allows at most 19200 for any number of
// requests for that clip.
constexpr double kOneClipPeak = 1.2;  // times one voice
constexpr double kEffectsCeiling = 0.7;
constexpr double kSilenceFade = 0.12;  // seconds

/// A sine tone as 16-bit mono samples, steady or dying away like a struck coin.
std::vector<int16_t> Tone(double seconds, double frequency, double amplitude, double decay = 0) {
  // The fraction is cut off, so the clip has whole samples only: 0.2 s at 22050 Hz gives 4410.
  std::vector<int16_t> samples(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < samples.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // decay is the time to fall to 1/e. With 0.06 a 0.2 s ping ends at exp(-3.33), about 0.04 of
    // its start; 0 keeps the tone steady.
    const double envelope = decay > 0 ? std::exp(-t / decay) : 1.0;
    // amplitude is a fraction of full scale and must stay within 1, or the result no longer fits
    // 16 bits.
    samples[i] = static_cast<int16_t>(std::lround(amplitude * envelope * 32767 * std::sin(2 * M_PI * frequency * t)));
  }
  return samples;
}

// from and to index single samples, so in stereo output a frame counts as two. to is clamped to
// the end, and an empty range or one starting past the end yields 0.
int Peak(const std::vector<int16_t>& samples, size_t from = 0, size_t to = SIZE_MAX) {
  int peak = 0;
  for (size_t i = from; i < std::min(to, samples.size()); ++i) peak = std::max(peak, std::abs(int{samples[i]}));
  return peak;
}

/// A world whose sounds come from a scratch assets folder of tones.
class AudioSystemTest : public ::testing::Test {
 protected:
  // The process id keeps test processes running at the same time out of each other's folder.
  // world_ is already built by its member initializer when this body runs, so the root changes
  // after the world exists but before a test asks for a clip.
  AudioSystemTest() : root_(std::filesystem::temp_directory_path() / ("throng-audio-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(root_ / "sounds");
    WriteClip("beep", Tone(0.2, 660, 0.5));
    WriteClip("ping", Tone(0.2, 1320, 0.5, 0.06));
    WriteClip("loop_a", Tone(1.0, 220, 0.3));
    WriteClip("loop_b", Tone(1.0, 330, 0.3));
    // Twenty different names keep the per-clip limit out of the voice cap test, and 20 * 0.03 =
    // 0.6 stays under the 0.7 ceiling, so only the cap can drop one.
    for (int i = 0; i < kVoices + 4; ++i) WriteClip("tone" + std::to_string(i), Tone(0.5, 200 + 20 * i, 0.03));
    // The root is shared by the whole process, so the old one is saved before it is replaced and
    // the destructor puts it back for later tests.
    previousRoot_ = engine::Assets::Root();
    engine::Assets::SetRoot(root_);
  }
  ~AudioSystemTest() override {
    engine::Assets::SetRoot(previousRoot_);
    std::filesystem::remove_all(root_);
  }
  // ASSERT_TRUE returns from the enclosing function, which a constructor does not allow; hence a
  // void helper. A failure ends this call only, and the constructor goes on.
  void WriteClip(const std::string& name, const std::vector<int16_t>& samples) {
    std::string error;
    ASSERT_TRUE(engine::WavFile::Write(root_ / "sounds" / (name + ".wav"), samples, 1, kRate, error)) << error;
  }
  AudioSystem& Audio() { return world_->GetSystem<AudioSystem>(); }
  /// A fresh world (clock and audio) sounding through our mixer.
  SoftwareMixer& Restart() {
    // Destroys the old world before the new one is built, so two never exist together. References
    // to the earlier mixer or its output are dead from here.
    world_.reset();
    world_ = std::make_unique<engine::World>();
    return UseMixer();
  }
  // The cast to a reference throws std::bad_cast while a mixer is installed, so call this only
  // with the null backend in place.
  NullAudioBackend& Null() { return dynamic_cast<NullAudioBackend&>(Audio().Backend()); }
  SoftwareMixer& UseMixer() {
    auto mixer = std::make_unique<SoftwareMixer>();
    // Taken before the move, since the pointer is empty afterwards. The audio system then owns the
    // mixer, and the reference lasts only as long as it stays the backend.
    SoftwareMixer& ref = *mixer;
    Audio().SetBackend(std::move(mixer));
    return ref;
  }
  /// Frames of 1/60 s, as the game runs.
  void Run(double seconds) {
    // Rounding guards against a product just below a whole number: 0.05 s is 3 frames, and 1.0 /
    // 60 must give 1, not 0.
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) world_->Frame(1.0 / 60.0);
  }

  std::filesystem::path root_;
  std::filesystem::path previousRoot_;
  std::unique_ptr<engine::World> world_ = std::make_unique<engine::World>();
};

TEST_F(AudioSystemTest, AClipLoadsOnceAndAMissingOneWarnsOnceNamingItsFile) {
  const auto beep = Audio().Clip("beep");
  ASSERT_NE(beep, nullptr);
  EXPECT_NEAR(beep->Length(), 0.2, 1e-3);
  EXPECT_NEAR(*std::max_element(beep->Samples().begin(), beep->Samples().end()), 0.5, 1e-3);
  // Compares pointers, so a second load with equal contents would fail.
  EXPECT_EQ(Audio().Clip("beep"), beep);

  testing::internal::CaptureStderr();
  for (int i = 0; i < 3; ++i) Audio().PlayFlat("absent");
  Audio().PlayFlat("../outside");
  Run(0.1);
  const std::string warnings = testing::internal::GetCapturedStderr();
  const std::string file = (root_ / "sounds" / "absent.wav").string();
  EXPECT_NE(warnings.find(file), std::string::npos) << warnings;
  const std::string warning = "sound \"absent\"";
  // Equal first and last positions mean the text occurs at most once in spite of three requests.
  EXPECT_EQ(warnings.find(warning), warnings.rfind(warning)) << "warned more than once: " << warnings;
  EXPECT_NE(warnings.find("sounds/../outside.wav"), std::string::npos) << warnings;
  EXPECT_EQ(Null().TotalPlayed(), 0);
}

TEST_F(AudioSystemTest, FiftyOfOneClipInOneFrameAreAShortShowerBarelyLouderThanOne) {
  auto render = [&](int requests) {
    SoftwareMixer& output = Restart();
    Audio().RecordCues(true);
    Run(1.0 / 60);
    for (int i = 0; i < requests; ++i) Audio().PlayFlat("ping");
    Run(1.0);
    // make_pair copies the samples and the cues, which the next render needs because its Restart
    // destroys their owners.
    return std::make_pair(output.Output(), Audio().Cues());
  };
  const auto [one, oneCues] = render(1);
  const auto [shower, showerCues] = render(50);
  const int single = Peak(one);
  // Makes sure the single ping really sounded, since the bounds below are multiples of its peak.
  ASSERT_GT(single, 0.45 * 32767);
  EXPECT_LT(Peak(shower), 32767);
  EXPECT_LE(Peak(shower), kOneClipPeak * single + 2);
  int started = 0;
  for (const auto& cue : showerCues) started += cue.outcome == AudioCueOutcome::Dropped ? 0 : 1;
  EXPECT_EQ(started, kVoicesOfOneClip);
  // The first starts with the next frame; the others follow, so the shower outlasts one clip.
  const size_t clipEnd = static_cast<size_t>((2.0 / 60 + 0.2) * kRate) * 2;
  // clipEnd is about 5145 frames, or 10290 interleaved samples; the extra 400 leave 200 frames,
  // some 9 ms, of slack.
  EXPECT_EQ(Peak(one, clipEnd + 400), 0);
  EXPECT_GT(Peak(shower, clipEnd + 400), 0);
  EXPECT_EQ(render(50).first, shower) << "the same requests must give the same samples";
}

TEST_F(AudioSystemTest, TheVoiceCapDropsSoundsBeyondIt) {
  Audio().RecordCues(true);
  const int requests = kVoices + 4;
  for (int i = 0; i < requests; ++i) Audio().PlayFlat("tone" + std::to_string(i));
  // Three frames are far shorter than the 0.5 s tones, so no voice ends and frees a place before
  // the count.
  Run(0.05);
  EXPECT_EQ(Null().TotalPlayed(), kVoices);
  EXPECT_EQ(std::count_if(Audio().Cues().begin(), Audio().Cues().end(),
                          [](const auto& cue) { return cue.outcome == AudioCueOutcome::Dropped; }),
            4);
  Run(0.5);  // the first ones have ended
  Audio().PlayFlat("tone0");
  Run(0.05);
  EXPECT_EQ(Null().TotalPlayed(), kVoices + 1);
}

TEST_F(AudioSystemTest, LoudSoundsAtOnceShareTheCeilingInsteadOfClipping) {
  SoftwareMixer& mixer = UseMixer();
  Audio().RecordCues(true);
  for (const char* clip : {"beep", "loop_a", "loop_b", "ping"}) Audio().PlayFlat(clip);  // 1.6 together
  // Stops before the 0.2 s beep ends, so its share of the ceiling stays taken throughout.
  Run(0.15);
  const auto& cues = Audio().Cues();
  ASSERT_EQ(cues.size(), 4u);
  EXPECT_EQ(cues[0].outcome, AudioCueOutcome::Played);
  EXPECT_EQ(cues[1].outcome, AudioCueOutcome::Played) << "softer, in the room the first leaves";
  EXPECT_EQ(cues[3].outcome, AudioCueOutcome::Dropped) << "no room left";
  // Beep alone peaks at 0.5, so passing 0.55 shows that a second sound was really mixed in.
  EXPECT_GT(Peak(mixer.Output()), 0.55 * 32767);
  EXPECT_LE(Peak(mixer.Output()), kEffectsCeiling * 32767 + 2);
}

TEST_F(AudioSystemTest, SwitchingOffFadesEverythingOutAtOnceAndPlaysNothingUntilOn) {
  SoftwareMixer& mixer = UseMixer();
  Audio().PlayMusic("loop_a");
  Run(1.5);
  Audio().PlayFlat("beep");
  Run(0.05);
  // Marks in the growing output where the switch-off happens.
  const size_t off = mixer.Output().size();
  Audio().SetEnabled(false);
  Audio().PlayFlat("beep");
  Run(0.5);
  const std::vector<int16_t>& out = mixer.Output();
  // 0.12 s is 2646 frames; with 2 to spare, times two channels, silence must begin 5296 samples
  // after the switch.
  const size_t faded = off + static_cast<size_t>(kSilenceFade * kRate + 2) * 2;
  EXPECT_GT(Peak(out, off - 400, off), 0.3 * 32767);
  EXPECT_EQ(Peak(out, faded), 0) << "still sounding after the fade";
  // No click: the fade moves no sample further than the tones themselves do.
  int largestStep = 0;
  // i + 2 is the same channel one frame later. Beep moves at most about 0.094 of full scale per
  // frame and loop_a about 0.019, so the tones pass the 0.2 limit while a hard cut near a crest
  // would not.
  for (size_t i = off; i + 2 < faded; ++i) largestStep = std::max(largestStep, std::abs(out[i + 2] - out[i]));
  EXPECT_LT(largestStep, 0.2 * 32767);
  EXPECT_EQ(mixer.Voices(), 0);

  Audio().SetEnabled(true);
  Run(1.5);
  // The last 2000 samples are 1000 frames, about ten periods of the 220 Hz loop, enough to contain
  // its crest.
  EXPECT_GT(Peak(mixer.Output(), mixer.Output().size() - 2000), 0.2 * 32767) << "the music comes back";
}

TEST_F(AudioSystemTest, SilentRequestsReachNoBackendAndAreListedAsSilent) {
  Audio().RecordCues(true);
  Audio().SetEnabled(false);
  Audio().PlayFlat("beep");
  Audio().PlayAt("beep", {1, 0, 0});
  Audio().PlayMusic("loop_a");
  Run(0.1);
  EXPECT_EQ(Null().TotalPlayed(), 0);
  EXPECT_EQ(Null().MusicChanges(), 0);
  // Three requests but two cues: music is not listed among them.
  ASSERT_EQ(Audio().Cues().size(), 2u);
  for (const auto& cue : Audio().Cues()) EXPECT_EQ(cue.outcome, AudioCueOutcome::Silent);
  Audio().SetEnabled(true);
  // No frame runs in between, so the loop asked for while off must be remembered and handed over
  // by SetEnabled itself.
  EXPECT_EQ(Null().Music(), "loop_a");
}

TEST_F(AudioSystemTest, MusicCrossFadesBetweenLoopsAndKeepsPlayingTheSameLoop) {
  SoftwareMixer& mixer = UseMixer();
  Audio().PlayMusic("loop_a");
  Run(2.0);
  Audio().PlayMusic("loop_a");
  // Asking again for the loop already playing must not start a second voice to fade to.
  EXPECT_EQ(mixer.Voices(), 1);
  Audio().PlayMusic("loop_b");
  Run(AudioSystem::kMusicFade / 2);
  EXPECT_EQ(mixer.Voices(), 2) << "both loops sound during the cross-fade";
  Run(AudioSystem::kMusicFade);
  EXPECT_EQ(mixer.Voices(), 1);
  Audio().PlayMusic("");
  Run(AudioSystem::kMusicFade + 0.1);
  EXPECT_EQ(mixer.Voices(), 0);
  EXPECT_EQ(Audio().Music(), "");
}

TEST_F(AudioSystemTest, VolumesScaleTheirBuses) {
  // Master multiplies both buses: the third case gives an effect peak of 0.5 * 0.5 = 0.25 of full
  // scale and a music gain of 0.5 * 0.4 = 0.2.
  const struct { float master, effects, music; } cases[] = {{1, 1, 1}, {1, 0.5f, 1}, {0.5f, 1, 0.4f}, {0, 1, 1}};
  for (const auto& c : cases) {
    SoftwareMixer& output = Restart();
    Audio().SetVolume(AudioBus::Master, c.master);
    Audio().SetVolume(AudioBus::Effects, c.effects);
    Audio().SetVolume(AudioBus::Music, c.music);
    Audio().PlayFlat("beep");
    Run(0.1);
    EXPECT_NEAR(Peak(output.Output()), 0.5 * 32767 * c.master * c.effects, 40) << c.master << " " << c.effects;
    // Brings the null backend back so Null() can report the music gain; output must not be read
    // after this.
    Audio().SetBackend(nullptr);
    Audio().PlayMusic("loop_a");
    EXPECT_FLOAT_EQ(Null().MusicGain(), c.master * c.music);
  }
}

TEST_F(AudioSystemTest, APlacedSoundPansTowardsItsSideAndFallsOffWithDistance) {
  const struct {
    engine::Vec3 position;
    bool louderRight;
  } cases[] = {{{8, 0, 0}, true}, {{-8, 0, 0}, false}};
  for (const auto& c : cases) {
    SoftwareMixer& output = Restart();
    Audio().SetListener({0, 0, 0}, {1, 0, 0});
    Audio().PlayAt("beep", c.position);
    Run(0.1);
    int left = 0, right = 0;
    // Samples alternate left and right, so even indexes are left; the bound keeps i + 1 inside the
    // output.
    for (size_t i = 0; i + 1 < output.Output().size(); i += 2) {
      left = std::max(left, std::abs(int{output.Output()[i]}));
      right = std::max(right, std::abs(int{output.Output()[i + 1]}));
    }
    EXPECT_EQ(right > left, c.louderRight) << left << " " << right;
  }
  auto peakAt = [&](engine::Vec3 position) {
    SoftwareMixer& output = Restart();
    Audio().PlayAt("beep", position);
    Run(0.1);
    return Peak(output.Output());
  };
  const int near = peakAt({0, 0, 5});
  const int far = peakAt({0, 0, 60});
  EXPECT_LT(far, near * 0.7);
  EXPECT_GT(far, 0) << "far sounds stay audible";
}

TEST(WavFileTest, WrittenSamplesLoadBackAndAFailedWriteLeavesNoFile) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("throng-wav-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::vector<int16_t> samples = Tone(0.1, 440, 0.25);
  std::string error;
  ASSERT_TRUE(engine::WavFile::Write(dir / "tone.wav", samples, 1, kRate, error)) << error;
  const auto clip = AudioClip::Load(dir / "tone.wav", "tone", error);
  ASSERT_NE(clip, nullptr) << error;
  ASSERT_EQ(clip->Samples().size(), samples.size());
  // Tone scales by 32767 while loading divides by 32768, a difference the tolerance covers. The
  // file is mono at the mixing rate, so samples match one to one.
  for (size_t i = 0; i < samples.size(); i += 97) EXPECT_NEAR(clip->Samples()[i], samples[i] / 32768.0f, 1e-4);

  std::filesystem::create_directories(dir / "taken.wav");  // a folder where the file should go
  EXPECT_FALSE(engine::WavFile::Write(dir / "taken.wav", samples, 1, kRate, error));
  EXPECT_NE(error.find("taken.wav"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(dir / "taken.wav.partial"));

  // The header WavBytes lays out takes 44 bytes, with the format chunk ending at 36, so 30 cuts
  // through that chunk.
  std::filesystem::resize_file(dir / "tone.wav", 30);  // cut inside the header
  EXPECT_EQ(AudioClip::Load(dir / "tone.wav", "tone", error), nullptr);
  EXPECT_NE(error.find("tone.wav"), std::string::npos) << error;
  std::filesystem::remove_all(dir);
}

/// A PCM WAV file's bytes as its header claims them: `dataBytes` of silence at `rate`.
std::string WavBytes(int channels, int rate, int bits, uint32_t dataBytes) {
  std::string bytes;
  // Writes the low byte first, as WAV requires: put(16, 4) gives 10 00 00 00 in hex.
  const auto put = [&](uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  bytes += "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
  // the data header make 36.
  put(36 + dataBytes, 4);
  bytes += "WAVEfmt ";
  put(16, 4);
  put(1, 2);
  put(static_cast<uint32_t>(channels), 2);
  put(static_cast<uint32_t>(rate), 4);
  put(static_cast<uint32_t>(rate * channels * bits / 8), 4);
  put(static_cast<uint32_t>(channels * bits / 8), 2);
  put(static_cast<uint32_t>(bits), 2);
  bytes += "data";
  put(dataBytes, 4);
  // 8-bit samples are unsigned with their midpoint at 0x80, while 16-bit ones are signed and
  // silent at 0.
  bytes.append(dataBytes, bits == 8 ? '\x80' : '\0');
  return bytes;
}

TEST(WavFileTest, HostileClipsAreRefusedNamingTheFileWithinTheSoundBudgets) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("throng-wav-hostile-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // A small file can still decode to too much: too_long holds 1,000,000 samples at 1000 Hz, which
  // is 1000 s and grows about 22 times at the mixing rate.
  const struct {
    const char* name;
    std::string bytes;  // empty: a FIFO
    std::string problem;
  } cases[] = {
      {"one_hertz.wav", WavBytes(1, 1, 16, 32768), "sample rate 1 Hz is outside 1000..384000 Hz"},
      {"too_long.wav", WavBytes(1, 1000, 8, 1'000'000), "decodes to 22050001 samples, more than 16777216 (760 s)"},
      {"empty_data.wav", WavBytes(1, kRate, 16, 0), "no samples"},
      {"huge_rate.wav", WavBytes(2, 2'000'000, 16, 4096), "sample rate 2000000 Hz is outside 1000..384000 Hz"},
      {"fifo.wav", "", "not a regular file (a FIFO)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = dir / c.name;
    if (c.bytes.empty()) {
      // Nothing writes to this FIFO, so a loader that simply opened it for reading would block; it
      // has to look at the file type first.
      ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    } else {
      // The temporary stream closes at the end of this statement, so the bytes are on file before
      // Load reads them.
      std::ofstream(file, std::ios::binary) << c.bytes;
    }
    std::string error;
    EXPECT_EQ(AudioClip::Load(file, "clip", error), nullptr);
    EXPECT_EQ(error, file.string() + ": " + c.problem);
  }
  // Another rate and two channels still load, at the mixing rate.
  std::ofstream(dir / "stereo.wav", std::ios::binary) << WavBytes(2, 44100, 16, 44100 * 4);
  std::string error;
  const auto clip = AudioClip::Load(dir / "stereo.wav", "stereo", error);
  ASSERT_NE(clip, nullptr) << error;
  // 44100 * 4 bytes are 44100 frames of two 16-bit channels, one second, and conversion must keep
  // that length.
  EXPECT_NEAR(clip->Length(), 1.0, 0.01);
  std::filesystem::remove_all(dir);
}

}  // namespace
