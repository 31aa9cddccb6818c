/*
 * Turns requests for named sounds into a limited set of voices on a back end. PlayAt and PlayFlat
 * go through Request, which queues a voice with its earliest start; Advance renders the back end
 * up to the new time, then StartDue starts, softens, postpones or drops what is due. The back end
 * reports nothing back, so the list of playing voices is an estimate from start times and clip
 * lengths.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/NullAudioBackend.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Assets.h"
#include "engine/scene/LoadError.h"

namespace engine {

namespace {
// Nearer than this a sound plays at full gain; farther it falls off, down to a floor.
constexpr float kReferenceDistance = 14.0f;
// Reached at distance 28, where 14 / 28 is 0.5; anything farther keeps this gain.
constexpr float kFarthestGain = 0.5f;
// Sideways distance that pans a sound fully to one side, and how far that side goes.
constexpr float kPanWidth = 12.0f;
constexpr float kPanDepth = 0.7f;
}  // namespace

const char* ToString(AudioCueOutcome outcome) {
  switch (outcome) {
    case AudioCueOutcome::Played:
      return "played";
    case AudioCueOutcome::Delayed:
      return "delayed";
    case AudioCueOutcome::Dropped:
      return "dropped";
    case AudioCueOutcome::Silent:
      return "silent";
    case AudioCueOutcome::Missing:
      return "missing";
  }
  return "?";
}

AudioSystem::AudioSystem(World& world) : world_(world), backend_(std::make_unique<NullAudioBackend>()) {}

// A new back end knows nothing of earlier voices, so the queue and the estimate start empty and
// the current music is asked for again. Null installs the null back end, so backend_ is always
// set.
void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
  pending_.clear();
  playing_.clear();
  if (enabled_ && !music_.empty()) backend_->PlayMusic(Clip(music_), MusicGain(), kMusicFade);
}

std::shared_ptr<const AudioClip> AudioSystem::Clip(const std::string& name) {
  const auto found = clips_.find(name);
  if (found != clips_.end()) return found->second;
  const std::string assetPath = folder_ + "/" + name + ".wav";
  std::string error;
  std::shared_ptr<const AudioClip> clip;
  try {
    clip = AudioClip::Load(Assets::Resolve(assetPath), name, error);
  } catch (const LoadError& failure) {
    error = failure.what();
  }
  if (!clip) Log::Warning("audio: sound \"" + name + "\" stays silent: " + error);
  // A failed load is stored as null too, so it is neither retried nor warned about again.
  clips_.emplace(name, clip);
  return clip;
}

// The world's clock may be ahead of now_ until the next Draw, and now_ may be ahead after direct
// calls to Advance; the later of the two keeps a request out of audio time already rendered.
double AudioSystem::RequestTime() const { return std::max(now_, world_.Clock().unscaledTime); }

void AudioSystem::PlayAt(const std::string& clip, const Vec3& position) {
  const Vec3 offset = position - listener_;
  const float distance = glm::length(offset);
  const float falloff = distance > kReferenceDistance ? kReferenceDistance / distance : 1.0f;
  // With a unit right vector, 6 to the right gives 0.5 * 0.7 = 0.35, and 12 or more gives 0.7.
  const float pan = std::clamp(glm::dot(offset, listenerRight_) / kPanWidth, -1.0f, 1.0f) * kPanDepth;
  Request(clip, std::max(falloff, kFarthestGain), pan);
}

void AudioSystem::PlayFlat(const std::string& clip) { Request(clip, 1, 0); }

void AudioSystem::Request(const std::string& name, float gain, float pan) {
  const double time = RequestTime();
  size_t cue = kNoCue;
  if (recordCues_) {
    // An index rather than a pointer, since cues_ may reallocate while the voice waits. The
    // outcome starts as Played and Mark corrects it later.
    cue = cues_.size();
    cues_.push_back(AudioCue{time, name, AudioCueOutcome::Played});
  }
  if (!enabled_) {
    Mark(cue, AudioCueOutcome::Silent);
    return;
  }
  std::shared_ptr<const AudioClip> clip = Clip(name);
  if (!clip) {
    Mark(cue, AudioCueOutcome::Missing);
    return;
  }
  // Waiting voices count towards the cap and push the start back. Four requests for one idle clip
  // at time 2.0 fall due at 2.0, 2.04 and 2.08, and the fourth is dropped.
  int sameClip = 0;
  double due = time;
  for (const Playing& voice : playing_) {
    if (voice.clip == clip.get() && voice.End() > time) ++sameClip;
  }
  for (const Pending& waiting : pending_) {
    if (waiting.clip != clip) continue;
    ++sameClip;
    due = std::max(due, waiting.due + kClipSpacing);
  }
  if (sameClip >= kClipVoiceCap) {
    Mark(cue, AudioCueOutcome::Dropped);
    return;
  }
  for (const Playing& voice : playing_) {
    if (voice.clip == clip.get()) due = std::max(due, voice.start + kClipSpacing);
  }
  if (due > time) Mark(cue, AudioCueOutcome::Delayed);
  // The volumes are fixed into the gain here, so a later SetVolume does not change an effect
  // already queued.
  const float effects = Volume(AudioBus::Master) * Volume(AudioBus::Effects);
  pending_.push_back(Pending{std::move(clip), due, gain * effects, pan, cue});
}

void AudioSystem::Mark(size_t cue, AudioCueOutcome outcome) {
  if (cue != kNoCue) cues_[cue].outcome = outcome;
}

void AudioSystem::PlayMusic(const std::string& clip) {
  if (clip == music_) return;
  // Remembered even while disabled, so that SetEnabled can start this loop later.
  music_ = clip;
  if (enabled_) backend_->PlayMusic(clip.empty() ? nullptr : Clip(clip), MusicGain(), kMusicFade);
}

void AudioSystem::SetVolume(AudioBus bus, float volume) {
  volumes_[static_cast<size_t>(bus)] = std::clamp(volume, 0.0f, 1.0f);
  backend_->SetMusicGain(MusicGain());
}

void AudioSystem::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (!enabled) {
    backend_->FadeOutAll(kSilenceFade);
    for (const Pending& waiting : pending_) Mark(waiting.cue, AudioCueOutcome::Silent);
    pending_.clear();
    playing_.clear();
  } else if (!music_.empty()) {
    backend_->PlayMusic(Clip(music_), MusicGain(), kMusicFade);
  }
}

void AudioSystem::SetListener(const Vec3& position, const Vec3& right) {
  listener_ = position;
  listenerRight_ = right;
}

void AudioSystem::Advance(double seconds) {
  // Render up to the new time first: what was asked for meanwhile starts there.
  if (seconds > 0) {
    backend_->Advance(seconds);
    now_ += seconds;
  }
  StartDue();
}

void AudioSystem::StartDue() {
  // Ended voices go first, as they would still count against kVoiceCap below.
  std::erase_if(playing_, [&](const Playing& voice) { return voice.End() <= now_; });
  // Due voices start in request order.
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->due > now_) {
      ++it;
      continue;
    }
    // Amplitudes here are bounds: every voice's loudest sample still to come, all in phase.
    const float peak = std::max(it->clip->PeakFrom(0), 1e-6f);
    const float clipSounding = Sounding(it->clip.get());
    const float target = clipSounding > 0 ? it->gain * kRepeatGain : it->gain;
    // The gain that keeps this clip's voices within the headroom. With gain 1 and peak 0.5, an
    // earlier voice that can still reach 0.5 leaves (0.6 - 0.5) / 0.5 = 0.2, under half the repeat
    // target of 0.5, so the repeat waits; once the earlier one is down to 0.35 there is room for
    // the full 0.5.
    const float burstRoom = (kBurstHeadroom * it->gain * peak - clipSounding) / peak;
    const float mixRoom = (kEffectsCeiling - Sounding(nullptr)) / peak;
    // A lone clip with peak 1 and gain 1 is held to 0.7 by the mix ceiling.
    const float gain = std::min({target, burstRoom, mixRoom});
    if (static_cast<int>(playing_.size()) >= kVoiceCap || mixRoom < target * kLeastGain) {
      Mark(it->cue, AudioCueOutcome::Dropped);
    } else if (burstRoom < target * 0.5f) {  // the clip's earlier voices are still too loud
      it->due += kClipSpacing;
      Mark(it->cue, AudioCueOutcome::Delayed);
      ++it;
      continue;
    } else {
      // Entered at once, so the next due voice in this pass is measured against it. The raw clip
      // pointer stays valid because clips_ keeps every clip it has loaded.
      playing_.push_back(Playing{it->clip.get(), now_, gain});
      backend_->PlayEffect(it->clip, gain, it->pan);
    }
    it = pending_.erase(it);
  }
}

float AudioSystem::Sounding(const AudioClip* clip) const {
  float sum = 0;
  for (const Playing& voice : playing_) {
    if (!clip || voice.clip == clip) sum += voice.gain * voice.clip->PeakFrom(now_ - voice.start);
  }
  return sum;
}

void AudioSystem::Draw() {
  if (Camera* camera = Camera::Main()) {
    const Transform& transform = camera->GetTransform();
    SetListener(transform.Position(), transform.Right());
  }
  // Negative if direct calls to Advance ran ahead of the world; the clock then stays put, but due
  // voices still start.
  Advance(world_.Clock().unscaledTime - now_);
}

}  // namespace engine
