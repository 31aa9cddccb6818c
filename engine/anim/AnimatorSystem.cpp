/*
 * Moves animators on one by one and gathers their poses, so that bones with a single owner can be
 * written in parallel batches. Claim and Release keep the map from bone to last claimant, from
 * which an animator learns that it shares bones and must be posed in turn. The batch is written
 * out before a sharing animator poses, before events fire and at the end of the step.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/jobs/JobSystem.h"
#include "engine/object/Transform.h"

namespace engine {

namespace {
constexpr size_t kAnimatorsPerChunk = 32;
}  // namespace

// Leaves a null instead of erasing, because an event may remove an animator while Animate is
// walking the list by index.
void AnimatorSystem::Remove(const Animator& animator) {
  std::replace(animators_.begin(), animators_.end(), const_cast<Animator*>(&animator), static_cast<Animator*>(nullptr));
}

void AnimatorSystem::Claim(Animator& animator) {
  found_.clear();
  for (const Ref<Transform>& bone : animator.bones_) found_.push_back(bone.Get());
  // States of one rig mostly pose the same bones: those claims stand as they are.
  if (found_ == animator.claimed_) return;
  for (const Transform* bone : found_) {
    if (!bone) continue;
    auto [entry, added] = posers_.try_emplace(bone, animator.Id());
    if (added || entry->second == animator.Id()) continue;
    animator.sharesBones_ = true;
    if (auto* other = static_cast<Animator*>(ObjectRegistry::Resolve(entry->second))) other->sharesBones_ = true;
    // The newest claimant takes the entry, so the earlier one no longer erases it when letting go.
    // Both marks stay: neither Claim nor Release clears them.
    entry->second = animator.Id();
  }
  for (const Transform* bone : animator.claimed_) {
    if (std::find(found_.begin(), found_.end(), bone) != found_.end()) continue;
    if (auto entry = posers_.find(bone); entry != posers_.end() && entry->second == animator.Id()) posers_.erase(entry);
  }
  std::swap(animator.claimed_, found_);
}

void AnimatorSystem::Release(Animator& animator) {
  for (const Transform* bone : animator.claimed_) {
    if (auto entry = posers_.find(bone); entry != posers_.end() && entry->second == animator.Id()) posers_.erase(entry);
  }
  animator.claimed_.clear();
}

void AnimatorSystem::Animate() {
  const float deltaTime = world_.Clock().deltaTime;
  const size_t count = animators_.size();  // animators made by an event wait for the next step
  poses_.Clear();
  unwritten_.clear();
  for (size_t i = 0; i < count; ++i) {
    // Read by index each time, since an event that adds an animator may reallocate the list.
    Animator* animator = animators_[i];
    if (!animator || !animator->IsActiveAndEnabled()) continue;
    const TrackPose* pose = nullptr;
    if (!animator->Advance(deltaTime, poses_, pose)) continue;
    if (animator->SharesBones()) {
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
