#pragma once
// A keyframed clip: local position, rotation (Euler degrees) or scale of bones
// found by child path under the animated object, plus named events. File format:
//   { "length": 0.6, "interpolation": "smooth",          // or "linear"
//     "tracks": [ { "bone": "hipsJ/spine2J", "property": "rotation",
//                   "keys": [ [0, [0, 0, 0]], [0.3, [12, 0, 0]], [0.6, [0, 0, 0]] ] } ],
//     "events": [ { "time": 0.3, "function": "HitEnemy" } ] }
// Smooth curves pass through every key; a track whose first and last keys sit
// at 0 and the length with the same value joins up smoothly when the clip loops.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class AnimationJson;

enum class ClipProperty { Position, Rotation, Scale };

struct Keyframe {
  float time;
  Vec3 value;
};

struct ClipTrack {
  std::string bone;  // child path under the animated object; empty for the object itself
  ClipProperty property = ClipProperty::Rotation;
  std::vector<Keyframe> keys;  // at least one, strictly increasing times
  bool cyclic = false;
};

struct AnimationEvent {
  float time;
  std::string function;  // the method offered to the object's behaviours
};

class AnimationClip {
 public:
  float Length() const { return length_; }
  bool Smooth() const { return smooth_; }
  const std::vector<ClipTrack>& Tracks() const { return tracks_; }
  /// Sorted by time.
  const std::vector<AnimationEvent>& Events() const { return events_; }

  /// A track's value at time t of the clip (clamped to its keys).
  Vec3 Sample(const ClipTrack& track, float t) const;

  /// Reads a clip file under the assets folder, once per world; throws LoadError.
  static std::shared_ptr<const AnimationClip> Load(const std::string& assetPath);
  /// Reads a clip object; errors name the reader's file and paths under `path`.
  static std::shared_ptr<const AnimationClip> FromJson(const AnimationJson& reader, const nlohmann::json& json,
                                                       const std::string& path);

 private:
  float length_ = 1;
  bool smooth_ = true;
  std::vector<ClipTrack> tracks_;
  std::vector<AnimationEvent> events_;
};

}  // namespace engine
