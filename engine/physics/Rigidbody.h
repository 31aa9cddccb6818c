#pragma once
#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Fields.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace engine {

struct BodyRecord;

/// A simulated body. Its shape is made of the colliders on its object and
/// below it that have no nearer Rigidbody. Dynamic bodies are moved by the
/// simulation, which writes their transforms back after each step (a body on a
/// child of another body's object is a body of its own and keeps its simulated
/// pose). Moving the transform of a body, or of an object above it, places the
/// body there at the next step. Kinematic bodies are not simulated: they stay
/// where their transform puts them and push dynamic bodies out of the way;
/// MovePosition sweeps them, giving them the velocity of the move.
///
/// Every write takes effect at once and wakes the body; velocities and forces
/// are ignored by kinematic bodies and by bodies not in the world. Velocities
/// are in world space (angular in radians per second). Frozen axes are world
/// axes; writes to a frozen velocity component are dropped.
class Rigidbody : public Component {
 public:
  float Mass() const { return mass_; }
  void SetMass(float mass);
  /// Linear damping: the velocity shrinks by 1 / (1 + drag * dt) each step.
  float Drag() const { return drag_; }
  void SetDrag(float drag);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);

  Vec3 Velocity() const;
  void SetVelocity(const Vec3& velocity);
  Vec3 AngularVelocity() const;
  void SetAngularVelocity(const Vec3& radiansPerSecond);

  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  /// Also turns the body when `position` is off its centre of mass.
  void AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);

  RigidbodyConstraints Constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);
  bool IsKinematic() const { return isKinematic_; }
  void SetKinematic(bool kinematic);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);
  /// Off: the body's colliders make no contacts and no trigger events, while
  /// casts still find them. A kinematic body that detects nothing leaves the
  /// simulation altogether (it costs the step nothing): an animated ragdoll
  /// waiting for its death.
  bool DetectCollisions() const { return detectCollisions_; }
  void SetDetectCollisions(bool detect);
  /// In the world and taking part in the physics step (not inert).
  bool IsSimulated() const;

  void WakeUp();
  bool IsSleeping() const;

  /// Where the body's object is, as the simulation has it (the transform's
  /// values while the body is not in the world).
  Vec3 Position() const;
  Quat Rotation() const;
  /// Moves the body there during the next physics step: a kinematic body
  /// sweeps there (pushing what it meets), a dynamic one is placed there.
  void MovePosition(const Vec3& position);
  void MoveRotation(const Quat& rotation);

  void Fields(FieldVisitor& f) override {
    f("mass", mass_)("drag", drag_)("angularDrag", angularDrag_)("useGravity", useGravity_);
    f("isKinematic", isKinematic_)("constraints", constraints_)("detectCollisions", detectCollisions_);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class BodyRegistry;
  friend class JointSet;
  BodyRecord* record_ = nullptr;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool detectCollisions_ = true;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  // Kept while the body is not in the world, applied when it enters.
  Vec3 velocity_{0, 0, 0};
  Vec3 angularVelocity_{0, 0, 0};
};

}  // namespace engine
