#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"

namespace engine {

void AnimatorSystem::Remove(const Animator& animator) {
  std::replace(animators_.begin(), animators_.end(), const_cast<Animator*>(&animator), static_cast<Animator*>(nullptr));
}

void AnimatorSystem::Animate() {
  const float deltaTime = world_.Clock().deltaTime;
  const size_t count = animators_.size();  // animators made by an event wait for the next step
  poses_.Clear();
  for (size_t i = 0; i < count; ++i) {
    if (Animator* animator = animators_[i]; animator && animator->IsActiveAndEnabled()) {
      animator->Step(deltaTime, poses_);
    }
  }
  std::erase(animators_, nullptr);
}

}  // namespace engine
