/*
 * Samples a clip once per distinct time and hands the same pose to later askers until Clear.
 */
#include "engine/anim/PoseCache.h"

#include <cstring>

#include "engine/anim/AnimationClip.h"

namespace engine {

const std::vector<TrackPose>& PoseCache::At(const AnimationClip& clip, float time) {
  uint32_t bits;
  std::memcpy(&bits, &time, sizeof bits);
  auto [it, added] = index_.try_emplace({&clip, bits}, used_);
  if (!added) return poses_[it->second];
  // Growing the outer vector can invalidate references returned earlier, but pointers to the track
  // poses themselves survive, as the inner buffers are moved, not copied.
  if (used_ == poses_.size()) poses_.emplace_back();
  std::vector<TrackPose>& pose = poses_[used_++];
  const auto& tracks = clip.Tracks();
  pose.resize(tracks.size());
  for (size_t i = 0; i < tracks.size(); ++i) {
    pose[i].value = clip.Sample(tracks[i], time);
    if (tracks[i].property == ClipProperty::Rotation) pose[i].rotation = Euler(pose[i].value);
  }
  return pose;
}

void PoseCache::Clear() {
  index_.clear();
  used_ = 0;
}

}  // namespace engine
