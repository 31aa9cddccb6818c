#pragma once
#include <vector>

#include "engine/anim/PoseCache.h"
#include "engine/object/World.h"

namespace engine {

class Animator;

/// Steps every enabled animator on an active object in the animation step of
/// the frame, in creation order, on game time.
class AnimatorSystem final : public System {
 public:
  explicit AnimatorSystem(World& world) : world_(world) {}

  void Animate() override;
  void Add(Animator& animator) { animators_.push_back(&animator); }
  void Remove(const Animator& animator);

 private:
  World& world_;
  std::vector<Animator*> animators_;  // null once removed, compacted after each step
  PoseCache poses_;
};

}  // namespace engine
