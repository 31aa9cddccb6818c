#pragma once
#include <unordered_map>
#include <vector>

#include "engine/anim/PoseCache.h"
#include "engine/core/Object.h"
#include "engine/object/World.h"

namespace engine {

class Animator;
class Transform;

/// Steps every enabled animator on an active object in the animation step of
/// the frame, in creation order, on game time. States and clip times move on
/// one animator after another; the poses of animators that own their bones
/// are written side by side on the job system, up to the next animator whose
/// events are due (its receivers see every pose before theirs written) or
/// that shares bones (it poses alone, in its turn).
class AnimatorSystem final : public System {
 public:
  explicit AnimatorSystem(World& world) : world_(world) {}

  void Animate() override;
  void Add(Animator& animator) { animators_.push_back(&animator); }
  void Remove(const Animator& animator);
  /// The animator poses the bones it has found from now on; one that poses a
  /// bone another animator posed too is marked to pose alone, and so is that other.
  void Claim(Animator& animator);
  /// Lets go of the bones the animator claimed.
  void Release(Animator& animator);

 private:
  struct Posed {
    Animator* animator;
    const TrackPose* pose;
  };
  void WritePoses();

  World& world_;
  std::vector<Animator*> animators_;  // null once removed, compacted after each step
  PoseCache poses_;
  std::vector<Posed> unwritten_;                           // advanced, poses not yet written
  std::unordered_map<const Transform*, ObjectId> posers_;  // the animator that last claimed each bone
  std::vector<const Transform*> found_;                    // kept between claims, so claiming allocates nothing
};

}  // namespace engine
