/*
 * Picks where a run's sound goes and, for an offline mix, writes it out at the end. The
 * constructor gives the world's AudioSystem a back end, or leaves it as it is, and keeps a bare
 * pointer to the mixer it handed over. Finish reads the samples through that pointer and the cues
 * through the world, so it belongs after the last frame and while the world still lives.
 */
#include "AudioOutput.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "Options.h"
#include "engine/audio/AudioSystem.h"
#ifdef __EMSCRIPTEN__
#include "engine/audio/web/WebAudioBackend.h"
#else
#include "engine/audio/MixerAudioBackend.h"
#endif
#include "engine/audio/WavFile.h"
#include "engine/object/World.h"

AudioOutput::AudioOutput(engine::World& world, const Options& options, bool windowed)
    : world_(world), file_(options.audioOut) {
  engine::AudioSystem& audio = world.GetSystem<engine::AudioSystem>();
  if (!file_.empty()) {
    auto mixer = std::make_unique<engine::SoftwareMixer>();
    // Taken before the move, which gives the mixer away; a null mixer_ later tells Finish there is
    // nothing to write.
    mixer_ = mixer.get();
    audio.SetBackend(std::move(mixer));
    audio.RecordCues(true);
  } else if (windowed) {
    std::string error;
#ifdef __EMSCRIPTEN__
    auto device = engine::WebAudioBackend::Open(error);
#else
    auto device = engine::MixerAudioBackend::Open(engine::AudioSystem::kVoiceCap, error);
#endif
    if (device) {
      audio.SetBackend(std::move(device));
    } else {
      std::fprintf(stderr, "throng: playing without sound: %s\n", error.c_str());
    }
  }
}

std::string AudioOutput::CueFile(const std::string& mixFile) {
  return std::filesystem::path(mixFile).replace_extension(".cues.txt").string();
}

bool AudioOutput::Finish() {
  if (!mixer_) return true;
  std::string error;
  if (!engine::WavFile::Write(file_, mixer_->Output(), 2, engine::AudioClip::kSampleRate, error)) {
    std::fprintf(stderr, "throng: cannot write the sound mix: %s\n", error.c_str());
    return false;
  }
  const std::string cues = CueFile(file_);
  {
    std::ofstream out(cues + ".partial", std::ios::trunc);
    out << "# time (s)\tclip\toutcome\n";
    char time[32];
    for (const engine::AudioCue& cue : world_.GetSystem<engine::AudioSystem>().Cues()) {
      std::snprintf(time, sizeof time, "%.4f", cue.time);
      out << time << '\t' << cue.clip << '\t' << engine::ToString(cue.outcome) << '\n';
    }
    // Closing flushes the buffer, so a full disk shows in the stream's state before the rename may
    // replace an earlier list.
    out.close();
    std::error_code failure;
    if (out) std::filesystem::rename(cues + ".partial", cues, failure);
    if (!out || failure) {
      std::fprintf(stderr, "throng: cannot write the cue list %s\n", cues.c_str());
      std::filesystem::remove(cues + ".partial", failure);
      return false;
    }
  }
  std::fprintf(stderr, "throng: sound mix of %.1f s in %s, every sound asked for in %s\n",
               static_cast<double>(mixer_->Output().size()) / 2 / engine::AudioClip::kSampleRate, file_.c_str(),
               cues.c_str());
  return true;
}
