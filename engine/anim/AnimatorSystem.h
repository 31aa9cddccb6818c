#pragma once
#include <cstdint>
#include <vector>

#include "engine/anim/PoseCache.h"
#include "engine/object/World.h"

namespace engine {

class Animator;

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
  void Add(Animator& animator);
  void Remove(const Animator& animator);

 private:
  struct Posed {
    Animator* animator;
    const TrackPose* pose;
  };
  void WritePoses();

  World& world_;
  std::vector<Animator*> animators_;  // null once removed, compacted after each step
  uint64_t animatorsVersion_ = 0;     // moves on as animators come and go
  PoseCache poses_;
  std::vector<Posed> unwritten_;  // advanced, poses not yet written
};

}  // namespace engine
