/*
 * Drives the browser's audio graph from C++ through inline JavaScript functions that share one
 * record on Module. Opening creates that record, so it has to succeed before the playing functions
 * run. A clip's samples cross over once, stored under the clip's address, and effects and music
 * then name them by that key, so upload comes before play. Fades are scheduled on the audio
 * context's clock and need no further calls from the game.
 */
#include "engine/audio/web/WebAudioBackend.h"

#include <emscripten/emscripten.h>

#include <cstdint>

namespace {

// clang-format off
EM_JS(int, throng_audio_open, (int sampleRate), {
  const Context = (typeof window !== 'undefined') && (window.AudioContext || window.webkitAudioContext);
  if (!Context) return 0;
  if (!Module.throngAudio) {
    // Made on the first open only: closing leaves the record in place, so a later backend reuses
    // this context and master gain.
    const context = new Context();
    const master = context.createGain();
    master.connect(context.destination);
    Module.throngAudio = {context, master, rate: sampleRate, buffers: new Map(), voices: new Set(), music: null};
  }
  return 1;
});

// The pointer is a byte address in the WebAssembly heap, and the shift turns it into a float
// index: 4096 becomes 1024. The samples are copied into the buffer, which no longer depends on
// that memory.
EM_JS(void, throng_audio_upload, (uintptr_t key, const float* samples, int count), {
  const audio = Module.throngAudio;
  const buffer = audio.context.createBuffer(1, count, audio.rate);
  buffer.copyToChannel(HEAPF32.subarray(samples >> 2, (samples >> 2) + count), 0);
  audio.buffers.set(key, buffer);
});

// A source node can start only once, so each effect gets a new one over the shared buffer. The
// voice stays in the set until it ends, which is how a fade-out or close finds it.
EM_JS(void, throng_audio_effect, (uintptr_t key, float gain, float pan), {
  const audio = Module.throngAudio;
  const source = audio.context.createBufferSource();
  source.buffer = audio.buffers.get(key);
  const panner = audio.context.createStereoPanner();
  panner.pan.value = pan;
  const level = audio.context.createGain();
  level.gain.value = gain;
  source.connect(panner).connect(level).connect(audio.master);
  const voice = {source, level};
  audio.voices.add(voice);
  source.onended = () => audio.voices.delete(voice);
  source.start();
});

// With a fade of 2 at time 10, the old loop ramps to 0 and stops at 12 while the new one rises
// from 0 to its gain. Key 0 only fades the old loop out.
EM_JS(void, throng_audio_music, (uintptr_t key, float gain, float fadeSeconds), {
  const audio = Module.throngAudio;
  const now = audio.context.currentTime;
  const fade = Math.max(fadeSeconds, 0.001);
  if (audio.music) {
    const old = audio.music;
    old.level.gain.cancelScheduledValues(now);
    // A ramp starts from the previous scheduled event, so the present level is pinned at now
    // first; otherwise the fade would not begin from here.
    old.level.gain.setValueAtTime(old.level.gain.value, now);
    old.level.gain.linearRampToValueAtTime(0, now + fade);
    old.source.stop(now + fade);
    audio.music = null;
  }
  if (!key) return;
  const source = audio.context.createBufferSource();
  source.buffer = audio.buffers.get(key);
  source.loop = true;
  const level = audio.context.createGain();
  level.gain.setValueAtTime(0, now);
  level.gain.linearRampToValueAtTime(gain, now + fade);
  source.connect(level).connect(audio.master);
  source.start();
  audio.music = {source, level};
});

// Also cancels a fade-in under way, so the loop jumps straight to the new gain. A loop already
// fading out is left alone.
EM_JS(void, throng_audio_music_gain, (float gain), {
  const audio = Module.throngAudio;
  if (!audio.music) return;
  const now = audio.context.currentTime;
  audio.music.level.gain.cancelScheduledValues(now);
  audio.music.level.gain.setValueAtTime(gain, now);
});

// Voices are forgotten at once though they sound until the fade ends, so later gain changes miss
// them and sounds started meanwhile keep their level.
EM_JS(void, throng_audio_fade_out, (float seconds), {
  const audio = Module.throngAudio;
  const now = audio.context.currentTime;
  const fade = Math.max(seconds, 0.001);
  const voices = [...audio.voices];
  if (audio.music) voices.push(audio.music);
  for (const voice of voices) {
    voice.level.gain.cancelScheduledValues(now);
    voice.level.gain.setValueAtTime(voice.level.gain.value, now);
    voice.level.gain.linearRampToValueAtTime(0, now + fade);
    voice.source.stop(now + fade);
  }
  audio.voices.clear();
  audio.music = null;
});

// Dropping the buffers suits a later backend, whose own upload set starts empty and sends its
// clips again.
EM_JS(void, throng_audio_close, (), {
  const audio = Module.throngAudio;
  if (!audio) return;
  for (const voice of audio.voices) voice.source.stop();
  if (audio.music) audio.music.source.stop();
  audio.voices.clear();
  audio.music = null;
  audio.buffers.clear();
});
// clang-format on

uintptr_t Key(const engine::AudioClip* clip) { return reinterpret_cast<uintptr_t>(clip); }

}  // namespace

namespace engine {

std::unique_ptr<WebAudioBackend> WebAudioBackend::Open(std::string& error) {
  if (!throng_audio_open(AudioClip::kSampleRate)) {
    error = "this browser has no Web Audio";
    return nullptr;
  }
  return std::unique_ptr<WebAudioBackend>(new WebAudioBackend());
}

WebAudioBackend::~WebAudioBackend() { throng_audio_close(); }

void WebAudioBackend::Upload(const std::shared_ptr<const AudioClip>& clip) {
  // True only on a clip's first insertion, so repeated plays skip the copy.
  if (uploaded_.insert(clip).second) {
    throng_audio_upload(Key(clip.get()), clip->Samples().data(), static_cast<int>(clip->Samples().size()));
  }
}

void WebAudioBackend::PlayEffect(std::shared_ptr<const AudioClip> clip, float gain, float pan) {
  if (!clip) return;
  Upload(clip);
  throng_audio_effect(Key(clip.get()), gain, pan);
}

void WebAudioBackend::PlayMusic(std::shared_ptr<const AudioClip> clip, float gain, float fadeSeconds) {
  if (clip) Upload(clip);
  // A null clip becomes key 0, which stops the music without starting another loop.
  throng_audio_music(clip ? Key(clip.get()) : 0, gain, fadeSeconds);
}

void WebAudioBackend::SetMusicGain(float gain) { throng_audio_music_gain(gain); }

void WebAudioBackend::FadeOutAll(float seconds) { throng_audio_fade_out(seconds); }

}  // namespace engine
