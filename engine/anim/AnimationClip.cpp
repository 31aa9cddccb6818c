/*
 * Turns clip data from JSON into an immutable AnimationClip and evaluates its tracks at a given
 * time. FromJson checks everything while reading, so Sample can rely on tracks that have at least
 * one key and strictly increasing times, with no checks of its own. Load puts a cache keyed by the
 * resolved path in front of FromJson. Smooth clips are evaluated as cubic curves whose slopes come
 * from neighbouring keys, linear ones by plain blending.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/anim/AnimationJson.h"
#include "engine/scene/AssetCache.h"
#include "engine/scene/Assets.h"

namespace engine {

namespace {
// Cubic curve from p0 at u = 0 to p1 at u = 1. The slopes m0 and m1 are per second while u runs
// from 0 to 1 over the segment, so both are multiplied by span.
Vec3 Hermite(const Vec3& p0, const Vec3& m0, const Vec3& p1, const Vec3& m1, float span, float u) {
  const float u2 = u * u;
  const float u3 = u2 * u;
  return (2 * u3 - 3 * u2 + 1) * p0 + (u3 - 2 * u2 + u) * span * m0 + (-2 * u3 + 3 * u2) * p1 + (u3 - u2) * span * m1;
}

// Catmull-Rom slope at key i; flat at the ends of a track that does not loop.
Vec3 Slope(const ClipTrack& track, size_t i, float length) {
  const auto& keys = track.keys;
  const size_t last = keys.size() - 1;
  Keyframe before;
  Keyframe after;
  if (i > 0 && i < last) {
    before = keys[i - 1];
    after = keys[i + 1];
  } else if (track.cyclic && last >= 2) {
    // In a cyclic track the first and last keys are the same point of the loop, so the neighbour
    // is taken from one key further in and shifted by the length. With keys at 0, 0.2, 0.5 and 0.6
    // and length 0.6, key 0 uses times -0.1 and 0.2, and the last key uses 0.5 and 0.8. Both ends
    // get the same slope, so the loop has no kink.
    before = i == 0 ? Keyframe{keys[last - 1].time - length, keys[last - 1].value} : keys[i - 1];
    after = i == last ? Keyframe{length + keys[1].time, keys[1].value} : keys[i + 1];
  } else {
    return {0, 0, 0};
  }
  return (after.value - before.value) / (after.time - before.time);
}

// Needs no return after the last test because Fail is declared noreturn.
ClipProperty ReadProperty(const AnimationJson& reader, const AnimationJson::Json& value, const std::string& path) {
  const std::string name = reader.String(value, path);
  if (name == "position") return ClipProperty::Position;
  if (name == "rotation") return ClipProperty::Rotation;
  if (name == "scale") return ClipProperty::Scale;
  reader.Fail(path, "expected \"position\", \"rotation\" or \"scale\", found \"" + name + "\"");
}
}  // namespace

// Components are blended separately, so a linear rotation from 350 to 10 degrees passes through
// 180, not across 0.
Vec3 AnimationClip::Sample(const ClipTrack& track, float t) const {
  const auto& keys = track.keys;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // The two clamps above leave t strictly between the first and last key, so next is neither begin
  // nor end and both i and i + 1 are valid. With keys at 0, 0.3 and 0.6, t = 0.3 finds the key at
  // 0.6, giving i = 1 and u = 0.
  const auto next =
      std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  const size_t i = static_cast<size_t>(next - keys.begin()) - 1;
  const Keyframe& a = keys[i];
  const Keyframe& b = keys[i + 1];
  const float span = b.time - a.time;
  const float u = (t - a.time) / span;
  if (!smooth_) return a.value + (b.value - a.value) * u;
  return Hermite(a.value, Slope(track, i, length_), b.value, Slope(track, i + 1, length_), span, u);
}

std::shared_ptr<const AnimationClip> AnimationClip::FromJson(const AnimationJson& reader,
                                                             const AnimationJson::Json& json, const std::string& path) {
  reader.Object(json, path, {"length", "interpolation", "tracks", "events"});
  auto clip = std::make_shared<AnimationClip>();
  clip->length_ = reader.Number(reader.Member(json, "length", path), path + "/length");
  // Playback divides by the length and takes remainders of it, so zero must not get through.
  if (clip->length_ <= 0) reader.Fail(path + "/length", "must be above 0");
  if (json.contains("interpolation")) {
    const std::string mode = reader.String(json["interpolation"], path + "/interpolation");
    if (mode != "smooth" && mode != "linear") reader.Fail(path + "/interpolation", "expected \"smooth\" or \"linear\"");
    clip->smooth_ = mode == "smooth";
  }
  if (json.contains("tracks")) {
    const auto& tracks = reader.Array(json["tracks"], path + "/tracks");
    for (size_t i = 0; i < tracks.size(); ++i) {
      const std::string at = path + "/tracks/" + std::to_string(i);
      reader.Object(tracks[i], at, {"bone", "property", "keys"});
      ClipTrack track;
      track.bone = reader.String(reader.Member(tracks[i], "bone", at), at + "/bone");
      track.property = ReadProperty(reader, reader.Member(tracks[i], "property", at), at + "/property");
      const auto& keys = reader.Array(reader.Member(tracks[i], "keys", at), at + "/keys");
      if (keys.empty()) reader.Fail(at + "/keys", "needs at least one key");
      for (size_t k = 0; k < keys.size(); ++k) {
        const std::string keyAt = at + "/keys/" + std::to_string(k);
        if (!keys[k].is_array() || keys[k].size() != 2) reader.Fail(keyAt, "expected [time, [x, y, z]]");
        const Keyframe key{reader.Number(keys[k][0], keyAt + "/0"), reader.Vector(keys[k][1], keyAt + "/1")};
        if (key.time < 0 || key.time > clip->length_) reader.Fail(keyAt + "/0", "time outside 0 .. length");
        // Equal times would make the span in Sample zero and divide by it.
        if (!track.keys.empty() && key.time <= track.keys.back().time) reader.Fail(keyAt + "/0", "times must increase");
        track.keys.push_back(key);
      }
      // The comparison is exact, so a last key even slightly short of the length leaves the track
      // flat at its ends. Two equal keys alone are a constant and need no wrapping.
      track.cyclic = track.keys.size() > 2 && track.keys.front().time == 0 && track.keys.back().time == clip->length_ &&
                     track.keys.front().value == track.keys.back().value;
      clip->tracks_.push_back(std::move(track));
    }
  }
  if (json.contains("events")) {
    const auto& events = reader.Array(json["events"], path + "/events");
    for (size_t i = 0; i < events.size(); ++i) {
      const std::string at = path + "/events/" + std::to_string(i);
      reader.Object(events[i], at, {"time", "function"});
      AnimationEvent event{reader.Number(reader.Member(events[i], "time", at), at + "/time"),
                           reader.String(reader.Member(events[i], "function", at), at + "/function")};
      if (event.time < 0 || event.time > clip->length_) reader.Fail(at + "/time", "time outside 0 .. length");
      if (event.function.empty()) reader.Fail(at + "/function", "empty method name");
      clip->events_.push_back(std::move(event));
    }
    // Stable, so events with the same time keep their order in the file.
    std::stable_sort(clip->events_.begin(), clip->events_.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  return clip;
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(const std::string& assetPath) {
  return AssetCache<std::shared_ptr<const AnimationClip>>::Get(Assets::Resolve(assetPath).string(), [&assetPath] {
    const AnimationJson reader(assetPath);
    // The empty path makes error locations start at the file's root, as in "/length".
    return FromJson(reader, reader.Parse(Assets::ReadText(assetPath)), "");
  });
}

}  // namespace engine
