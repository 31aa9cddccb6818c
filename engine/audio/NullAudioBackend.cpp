/*
 * Tallies requests instead of sounding them: effects are counted per clip name and in total, while
 * music keeps the latest name and gain and a count of changes. A fade-out clears the music name
 * but leaves its gain.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/platform/Log.h"

namespace engine {

void NullAudioBackend::PlayEffect(std::shared_ptr<const AudioClip> clip, float, float) {
  ++played_[clip->Name()];
  ++total_;
  Log::Trace("audio: " + clip->Name());
}

void NullAudioBackend::PlayMusic(std::shared_ptr<const AudioClip> clip, float gain, float) {
  music_ = clip ? clip->Name() : std::string();
  musicGain_ = gain;
  ++musicChanges_;
  Log::Trace("audio: music " + (clip ? clip->Name() : std::string("off")));
}

void NullAudioBackend::FadeOutAll(float) {
  music_.clear();
  ++fadeOuts_;
  Log::Trace("audio: fade out");
}

int NullAudioBackend::Played(const std::string& clip) const {
  const auto it = played_.find(clip);
  return it == played_.end() ? 0 : it->second;
}

}  // namespace engine
