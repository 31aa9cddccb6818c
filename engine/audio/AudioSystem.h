#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/math/Math.h"
#include "engine/object/World.h"

namespace engine {

enum class AudioBus { Master, Effects, Music };

/// What became of one request to play a sound.
enum class AudioCueOutcome { Played, Delayed, Dropped, Silent, Missing };
const char* ToString(AudioCueOutcome outcome);

/// One request, at the audio clock's time (seconds of unscaled game time).
struct AudioCue {
  double time = 0;
  std::string clip;
  AudioCueOutcome outcome = AudioCueOutcome::Played;
};

/// Sound for a world: clips loaded once by name from the assets folder,
/// one-shots placed around the main camera or flat, a music loop with
/// cross-fades, bus volumes, and limits that turn a burst of one sound into a
/// short run of a few voices. The clock follows unscaled game time, so an
/// offline mix of a run is the same every time. Without a back end set, a
/// counting null back end takes the sound.
class AudioSystem final : public System {
 public:
  static constexpr int kVoiceCap = 16;
  /// At most this many voices of one clip play or wait at once...
  static constexpr int kClipVoiceCap = 3;
  /// ...and their starts are at least this far apart.
  static constexpr double kClipSpacing = 0.04;
  /// A repeat of a clip that still sounds is softer: a burst is a shower, not a wall.
  static constexpr float kRepeatGain = 0.5f;
  /// The voices of one clip together never reach more than this times the peak of one;
  /// a repeat waits (in steps of the spacing) until the others have died down enough.
  static constexpr float kBurstHeadroom = 1.2f;
  /// Every one-shot together stays below this amplitude, so the sum never clips on any back end
  /// (the music loops peak far lower): a sound that starts in a full mix plays softer,
  /// and below this share of its gain it is dropped.
  static constexpr float kEffectsCeiling = 0.7f;
  static constexpr float kLeastGain = 0.25f;
  static constexpr float kSilenceFade = 0.12f;
  static constexpr float kMusicFade = 1.0f;

  explicit AudioSystem(World& world);

  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& Backend() { return *backend_; }
  /// Asset folder the clips are read from, as "<folder>/<name>.wav".
  void SetClipFolder(std::string folder) { folder_ = std::move(folder); }

  /// The clip, loaded on first use; null (with one warning naming the file) when it cannot be read.
  std::shared_ptr<const AudioClip> Clip(const std::string& name);

  void PlayAt(const std::string& clip, const Vec3& position);
  void PlayFlat(const std::string& clip);
  /// Cross-fades to this loop; empty fades the music out.
  void PlayMusic(const std::string& clip);
  const std::string& Music() const { return music_; }

  void SetVolume(AudioBus bus, float volume);
  float Volume(AudioBus bus) const { return volumes_[static_cast<size_t>(bus)]; }
  /// Off fades everything out at once and plays nothing until on again; the music then comes back.
  void SetEnabled(bool enabled);
  bool Enabled() const { return enabled_; }

  void SetListener(const Vec3& position, const Vec3& right);
  /// Moves the audio clock on; frames do it through Draw.
  void Advance(double seconds);
  double Now() const { return now_; }
  /// Keeps a list of every request from now on (an offline mix writes it beside the sound).
  void RecordCues(bool record) { recordCues_ = record; }
  const std::vector<AudioCue>& Cues() const { return cues_; }

  /// Follows the main camera and the world's unscaled time.
  void Draw() override;

 private:
  struct Pending {
    std::shared_ptr<const AudioClip> clip;
    double due;
    float gain;
    float pan;
    size_t cue;
  };
  struct Playing {
    const AudioClip* clip;
    double start;
    float gain;
    double End() const { return start + clip->Length(); }
  };
  /// The loudest the voices of `clip` (every voice when null) can still get together.
  float Sounding(const AudioClip* clip) const;
  static constexpr size_t kNoCue = static_cast<size_t>(-1);
  void Request(const std::string& clip, float gain, float pan);
  void Mark(size_t cue, AudioCueOutcome outcome);
  void StartDue();
  double RequestTime() const;
  float MusicGain() const { return Volume(AudioBus::Master) * Volume(AudioBus::Music); }

  World& world_;
  std::unique_ptr<AudioBackend> backend_;
  std::string folder_ = "sounds";
  std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
  std::string music_;
  float volumes_[3] = {1, 1, 1};
  bool enabled_ = true;
  Vec3 listener_{0, 0, 0};
  Vec3 listenerRight_{1, 0, 0};
  double now_ = 0;
  std::deque<Pending> pending_;
  std::vector<Playing> playing_;
  bool recordCues_ = false;
  std::vector<AudioCue> cues_;
};

}  // namespace engine
