#pragma once
#include <limits>

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Fields.h"
#include "engine/object/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

struct JointRecord;

/// Holds its object's Rigidbody to a connected body (or to the world when there
/// is none) in the pose the two have when the joint takes hold, at the start of
/// the next physics step. An object without a Rigidbody gets one with the joint.
/// The two bodies of a joint do not collide with each other. While either body
/// is out of the world the joint waits; if the connected body is destroyed the
/// joint holds to the world from the next step.
///
/// A joint breaks in the step where the force it applies reaches BreakForce or
/// its torque about the anchor reaches BreakTorque (both infinite by default;
/// zero breaks at the next step). OnBreak is raised in that step's callbacks and
/// the joint component is destroyed at the end of the frame.
class Joint : public Component {
 public:
  static constexpr float kUnbreakable = std::numeric_limits<float>::infinity();

  Rigidbody* ConnectedBody() const;
  void SetConnectedBody(Rigidbody* body);
  float BreakForce() const { return breakForce_; }
  void SetBreakForce(float force) { breakForce_ = force; }
  float BreakTorque() const { return breakTorque_; }
  void SetBreakTorque(float torque) { breakTorque_ = torque; }
  /// Pivot in the object's local space.
  const Vec3& Anchor() const { return anchor_; }
  void SetAnchor(const Vec3& anchor);

  /// Raised with the joint when it breaks.
  Event<Joint&> OnBreak;

  void Fields(FieldVisitor& f) override {
    f("connectedBody", connectedBody_)("breakForce", breakForce_)("breakTorque", breakTorque_)("anchor", anchor_);
  }

 protected:
  Joint() = default;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  /// Derived setters call this so the joint takes hold anew at the next step.
  void Rebuild();

 private:
  friend class JointSet;
  JointRecord* record_ = nullptr;
  Ref<Rigidbody> connectedBody_;
  float breakForce_ = kUnbreakable;
  float breakTorque_ = kUnbreakable;
  Vec3 anchor_{0, 0, 0};
};

}  // namespace engine
