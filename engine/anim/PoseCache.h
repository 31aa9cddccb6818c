#pragma once
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class AnimationClip;

/// One track's value at a clip time: the sampled value, and for a rotation
/// track the rotation it stands for.
struct TrackPose {
  Vec3 value;
  Quat rotation;
};

/// Poses of clips at the times asked for in one animation step, each sampled
/// once into a flat array and shared by every animator at that clip time: a
/// crowd running in step samples its clip once, not once per member.
class PoseCache {
 public:
  /// One entry per track of the clip, in track order.
  const std::vector<TrackPose>& At(const AnimationClip& clip, float time);
  /// Forgets the poses; the next step samples afresh.
  void Clear();

 private:
  struct KeyHash {
    size_t operator()(const std::pair<const AnimationClip*, uint32_t>& key) const {
      return std::hash<const void*>()(key.first) ^ (static_cast<size_t>(key.second) * 0x9E3779B97F4A7C15ull);
    }
  };
  std::unordered_map<std::pair<const AnimationClip*, uint32_t>, size_t, KeyHash> index_;
  std::vector<std::vector<TrackPose>> poses_;  // kept between steps, so sampling allocates nothing
  size_t used_ = 0;
};

}  // namespace engine
