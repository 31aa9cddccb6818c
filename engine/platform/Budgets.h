#pragma once
#include <cstddef>
#include <cstdint>

namespace engine::budget {

// What one input may cost, in one place: every file the game opens, every
// decoder and every load stops at these with an error naming the file, so a
// hostile or broken file cannot exhaust the machine.

/// Bytes read from one file, by kind.
inline constexpr size_t kAssetFileBytes = size_t{16} << 20;      // levels, templates, scenes, images, fonts
inline constexpr size_t kSoundFileBytes = size_t{16} << 20;      // a WAV clip
inline constexpr size_t kRecordingFileBytes = size_t{64} << 20;  // a recorded play
inline constexpr size_t kPrefsFileBytes = size_t{1} << 20;       // prefs.json
inline constexpr size_t kWindowFileBytes = size_t{64} << 10;     // window.json

/// Pixels of one decoded image (4096 x 4096, 64 MiB as RGBA).
inline constexpr int64_t kDecodedPixels = int64_t{4096} * 4096;

/// Samples of one decoded sound at the mixing rate (about 12 minutes, 64 MiB).
inline constexpr int64_t kDecodedSamples = int64_t{16} << 20;
/// Bytes of the buffer a sound is converted in.
inline constexpr int64_t kSoundConversionBytes = int64_t{256} << 20;
/// Sample rates a WAV clip may claim.
inline constexpr int kMinSampleRate = 1000;
inline constexpr int kMaxSampleRate = 384000;

/// Objects one scene load or one template instantiation may create.
inline constexpr int64_t kObjectsPerLoad = 200'000;

/// Frames one run or recording may last (ten hours at 60 frames per second).
inline constexpr uint64_t kFrames = 2'160'000;

}  // namespace engine::budget
