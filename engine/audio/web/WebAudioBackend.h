#pragma once
#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// Plays through the page's Web Audio context: each clip becomes an audio
/// buffer once; a one-shot is a buffer source through a panner and a gain; the
/// music loop cross-fades between two gains. Browsers keep the context
/// suspended until the player first touches the page; sounds asked for before
/// that are not heard.
class WebAudioBackend : public AudioBackend {
 public:
  /// Null, with `error`, where there is no Web Audio (Node).
  static std::unique_ptr<WebAudioBackend> Open(std::string& error);
  ~WebAudioBackend() override;
  WebAudioBackend(const WebAudioBackend&) = delete;
  WebAudioBackend& operator=(const WebAudioBackend&) = delete;

  void PlayEffect(std::shared_ptr<const AudioClip> clip, float gain, float pan) override;
  void PlayMusic(std::shared_ptr<const AudioClip> clip, float gain, float fadeSeconds) override;
  void SetMusicGain(float gain) override;
  void FadeOutAll(float seconds) override;

 private:
  WebAudioBackend() = default;
  /// Makes the clip's buffer on the page the first time it plays.
  void Upload(const std::shared_ptr<const AudioClip>& clip);

  // Clips uploaded, kept alive so their addresses (the buffer ids' keys) are never reused.
  std::set<std::shared_ptr<const AudioClip>> uploaded_;
};

}  // namespace engine
