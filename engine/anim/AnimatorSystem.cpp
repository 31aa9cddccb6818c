#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/jobs/JobSystem.h"

namespace engine {

namespace {
constexpr size_t kAnimatorsPerChunk = 32;
}  // namespace

void AnimatorSystem::Add(Animator& animator) {
  animators_.push_back(&animator);
  ++animatorsVersion_;
}

void AnimatorSystem::Remove(const Animator& animator) {
  std::replace(animators_.begin(), animators_.end(), const_cast<Animator*>(&animator), static_cast<Animator*>(nullptr));
  ++animatorsVersion_;
}

void AnimatorSystem::Animate() {
  const float deltaTime = world_.Clock().deltaTime;
  const size_t count = animators_.size();  // animators made by an event wait for the next step
  poses_.Clear();
  unwritten_.clear();
  for (size_t i = 0; i < count; ++i) {
    Animator* animator = animators_[i];
    if (!animator || !animator->IsActiveAndEnabled()) continue;
    const TrackPose* pose = nullptr;
    if (!animator->Advance(deltaTime, poses_, pose)) continue;
    if (!animator->OwnsBones(animatorsVersion_)) {
      WritePoses();
      animator->ApplyPose(pose);
    } else {
      unwritten_.push_back({animator, pose});
    }
    if (animator->EventsDue()) {
      WritePoses();
      animator->FireEvents();
    }
  }
  WritePoses();
  std::erase(animators_, nullptr);
}

void AnimatorSystem::WritePoses() {
  JobSystem::Shared().ParallelFor(unwritten_.size(), kAnimatorsPerChunk, [this](size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) unwritten_[i].animator->ApplyPose(unwritten_[i].pose);
  });
  unwritten_.clear();
}

}  // namespace engine
