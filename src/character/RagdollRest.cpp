/*
 * Takes fallen ragdolls out of the physics step once they no longer need it. Watch adds the
 * component to a root, gathers its bodies and joints and queues it in a list kept per world;
 * FixedUpdate then times how long the parts have been quiet. Either the timers or a full queue can
 * end the fall through LayToRest, where atRest_ turns a second call into nothing.
 */
#include "character/RagdollRest.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"

THRONG_COMPONENT(RagdollRest, RagdollRest);

namespace {

/// The ragdolls still falling in this world, oldest first.
struct FallingRagdolls {
  std::vector<engine::Ref<RagdollRest>> order;
};

}  // namespace

RagdollRest& RagdollRest::Watch(engine::GameObject& root, engine::Rigidbody* carrier) {
  auto* rest = root.AddComponent<RagdollRest>();
  for (engine::Rigidbody* body : root.GetComponentsInChildren<engine::Rigidbody>()) rest->bones_.emplace_back(body);
  rest->carrier_ = carrier;
  for (engine::Joint* joint : root.GetComponentsInChildren<engine::Joint>()) rest->joints_.emplace_back(joint);

  std::vector<engine::Ref<RagdollRest>>& falling = engine::World::Current().Service<FallingRagdolls>().order;
  // Ragdolls destroyed or at rest leave the queue only here, so the count below covers those still
  // falling and the front is the oldest of them.
  std::erase_if(falling, [](const engine::Ref<RagdollRest>& other) { return !other || other->atRest_; });
  falling.emplace_back(rest);
  if (falling.size() > static_cast<size_t>(kMostFalling)) falling.front()->LayToRest();
  return *rest;
}

void RagdollRest::FixedUpdate() {
  if (atRest_) return;
  const float dt = engine::Time::FixedDeltaTime();
  fallingFor_ += dt;
  const engine::Rigidbody* first = bones_.empty() ? nullptr : bones_.front().Get();
  const engine::Vec3 at = first ? first->Position() : stillAt_;
  // stillAt_ moves only on a reset, so slow creep adds up: at 0.005 m a step the fifth step is
  // 0.025 m away, past kStillDrift, and the timer starts again.
  if (engine::Magnitude(at - stillAt_) > kStillDrift || !AllStill()) {
    stillAt_ = at;
    stillFor_ = 0;
  } else {
    stillFor_ += dt;
  }
  if ((fallingFor_ >= kShortestFall && stillFor_ >= kStillTime) || fallingFor_ >= kLongestFall) LayToRest();
}

bool RagdollRest::AllStill() const {
  return std::all_of(bones_.begin(), bones_.end(), [](const engine::Ref<engine::Rigidbody>& ref) {
    const engine::Rigidbody* body = ref.Get();
    // A bone that is gone or not simulated counts as still, so it can't hold up the others.
    return !body || !body->IsSimulated() ||
           (engine::Magnitude(body->Velocity()) < kStillSpeed &&
            engine::Magnitude(body->AngularVelocity()) < kStillSpin);
  });
}

void RagdollRest::LayToRest() {
  if (atRest_) return;
  atRest_ = true;
  for (const auto& joint : joints_) {
    if (joint) joint->SetEnabled(false);
  }
  // Kinematic, it holds still whatever is asked of it later, and its triggers
  // and colliders go on as they were.
  if (engine::Rigidbody* carrier = carrier_.Get()) carrier->SetKinematic(true);
  for (const auto& ref : bones_) {
    if (engine::Rigidbody* bone = ref.Get()) {
      bone->SetKinematic(true);
      bone->SetDetectCollisions(false);
    }
  }
  SetEnabled(false);
}
