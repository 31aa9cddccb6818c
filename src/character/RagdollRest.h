#pragma once
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"

/// Lays a fallen ragdoll to rest: once it has lain still for a moment (its
/// first part stays within `kStillDrift` for `kStillTime` while no part moves
/// fast; looked at from `kShortestFall` seconds on, since a ragdoll starts from
/// standing still and may sag slowly at first), its joints let go and its
/// bones become kinematic and detect nothing, so they stay where they lie and
/// leave the physics step. A ragdoll still moving after `kLongestFall` seconds
/// is laid to rest all the same, and when more than `kMostFalling` ragdolls
/// fall at once the oldest is laid to rest first: in an arena fight of a
/// thousand dozens fall within a second, and their parts, jittering on the
/// floor until they are removed, cost the step nearly as much again as the
/// crowd itself. The bones meet only the ground, walls and other ragdolls,
/// never the living, so taking them out changes nothing a character meets.
class RagdollRest : public engine::Behaviour {
 public:
  static constexpr float kStillSpeed = 0.6f;   // metres a second, every part
  static constexpr float kStillSpin = 6.0f;    // radians a second, every part
  static constexpr float kStillDrift = 0.02f;  // metres
  static constexpr float kStillTime = 0.2f;
  static constexpr float kShortestFall = 0.5f;
  static constexpr float kLongestFall = 1.5f;
  static constexpr int kMostFalling = 16;

  /// Watches the ragdoll made of the bodies on `root` and below it from now on.
  /// `carrier` is the body of the object above it (the dead character's own):
  /// at rest it stops where it is, or falling it would carry the resting bones
  /// down with it; it keeps its colliders and triggers as they are.
  static RagdollRest& Watch(engine::GameObject& root, engine::Rigidbody* carrier = nullptr);

  bool AtRest() const { return atRest_; }

 protected:
  void FixedUpdate() override;

 private:
  bool AllStill() const;
  /// Lets go of the joints and takes the bones out of the step where they are.
  void LayToRest();

  std::vector<engine::Ref<engine::Rigidbody>> bones_;
  engine::Ref<engine::Rigidbody> carrier_;
  std::vector<engine::Ref<engine::Joint>> joints_;
  float fallingFor_ = 0;
  float stillFor_ = 0;
  engine::Vec3 stillAt_{0, 0, 0};
  bool atRest_ = false;
};
