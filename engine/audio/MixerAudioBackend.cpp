/*
 * Plays clips on SDL_mixer channels. Open brings up SDL audio, the device and then the channels,
 * and the destructor undoes this in reverse. Each clip's file is loaded once, on first use, into a
 * chunk kept until the end, while music alternates between channels 0 and 1.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"

namespace engine {

namespace {
constexpr int kMusicChannels = 2;
// Maps a gain of 0 to 1 onto SDL_mixer's 0 to 128, so 0.5 becomes 64.
int Volume(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
int Milliseconds(float seconds) { return std::max(1, static_cast<int>(std::lround(seconds * 1000))); }
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(int voices, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no sound device: ") + SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(AudioClip::kSampleRate * 2, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = std::string("no sound device: ") + Mix_GetError();
    // Undoes the init above, since no object exists yet whose destructor would.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(voices + kMusicChannels);
  Mix_ReserveChannels(kMusicChannels);
  return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

MixerAudioBackend::~MixerAudioBackend() {
  // Channels read from the chunks while they play, so everything stops before the chunks are
  // freed.
  Mix_HaltChannel(-1);
  for (auto& [key, entry] : chunks_) {
    if (entry.second) Mix_FreeChunk(entry.second);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::Chunk(const std::shared_ptr<const AudioClip>& clip) {
  const auto it = chunks_.find(clip.get());
  if (it != chunks_.end()) return it->second.second;
  // Kept even when it fails, so the warning comes once.
  Mix_Chunk* chunk = Mix_LoadWAV(clip->File().c_str());
  if (!chunk) Log::Warning("audio: " + clip->File().string() + ": " + Mix_GetError());
  // The entry owns the clip as well, so its address cannot pass to another clip while it serves as
  // the key.
  chunks_.emplace(clip.get(), std::make_pair(clip, chunk));
  return chunk;
}

void MixerAudioBackend::PlayEffect(std::shared_ptr<const AudioClip> clip, float gain, float pan) {
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return;
  // Volume and pan go on a free channel before it starts, so the first samples are already right.
  const int channel = Mix_GroupAvailable(-1);
  if (channel < 0) return;
  Mix_Volume(channel, Volume(gain));
  // Turns pan into an angle from 0 to a quarter circle; the centre gives each side about 180 of
  // 255, and full left gives 255 and 0.
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * 0.25f * 3.14159265f;
  Mix_SetPanning(channel, static_cast<Uint8>(std::lround(std::cos(angle) * 255)),
                 static_cast<Uint8>(std::lround(std::sin(angle) * 255)));
  Mix_PlayChannel(channel, chunk, 0);
}

void MixerAudioBackend::PlayMusic(std::shared_ptr<const AudioClip> clip, float gain, float fadeSeconds) {
  // The old loop fades on its own channel while the turn passes to the other, so the two overlap.
  // With a null clip only the fade-out happens.
  Mix_FadeOutChannel(musicChannel_, Milliseconds(fadeSeconds));
  musicChannel_ = (musicChannel_ + 1) % kMusicChannels;
  if (!clip) return;
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return;
  // Cuts off a loop that may still be fading here from two changes ago.
  Mix_HaltChannel(musicChannel_);
  Mix_Volume(musicChannel_, Volume(gain));
  Mix_FadeInChannel(musicChannel_, chunk, -1, Milliseconds(fadeSeconds));
}

void MixerAudioBackend::SetMusicGain(float gain) {
  // Both channels, because either may hold the current loop.
  for (int channel = 0; channel < kMusicChannels; ++channel) Mix_Volume(channel, Volume(gain));
}

void MixerAudioBackend::FadeOutAll(float seconds) { Mix_FadeOutChannel(-1, Milliseconds(seconds)); }

}  // namespace engine
