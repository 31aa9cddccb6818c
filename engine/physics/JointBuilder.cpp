/*
 * Builds the Bullet constraint for a joint from the poses its bodies have at that moment, and
 * judges from the solver's feedback whether a joint gives way. The pivot in body A's frame, handed
 * out by the first step, is what the second kind of work needs to separate torque from force.
 */
#include "engine/physics/JointBuilder.h"

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>
#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/object/Transform.h"
#include "engine/physics/BodyRecord.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/JointRecord.h"

namespace engine {

namespace {

// World frame of a character joint: x along the twist axis, y towards the swing axis.
Quat CharacterFrame(const CharacterJoint& joint) {
  const Transform& transform = joint.GetTransform();
  const Vec3 twist = Normalized(transform.TransformDirection(joint.Axis()));
  Vec3 swing = transform.TransformDirection(joint.SwingAxis());
  // Removes the part of the swing axis that lies along the twist: twist (1, 0, 0) and swing (1, 1,
  // 0) give (0, 1, 0).
  swing = Normalized(swing - twist * glm::dot(swing, twist));
  // A zero axis, or a swing axis parallel to the twist, spans no frame, so the object's rotation
  // is used.
  if (twist == Vec3(0) || swing == Vec3(0)) return transform.Rotation();
  const glm::mat3 basis(twist, swing, glm::cross(twist, swing));
  return glm::quat_cast(basis);
}

}  // namespace

std::unique_ptr<btTypedConstraint> MakeConstraint(const Joint& joint, btRigidBody& a, btRigidBody& b,
                                                  btVector3& anchorInA) {
  const Transform& transform = joint.GetTransform();
  const auto* character = dynamic_cast<const CharacterJoint*>(&joint);
  const Quat rotation = character ? CharacterFrame(*character) : transform.Rotation();
  const btTransform frame = ToBullet(transform.TransformPoint(joint.Anchor()), rotation);
  // One world frame is expressed in both bodies, so the joint starts out satisfied and pulls
  // neither of them.
  const btTransform inA = a.getWorldTransform().inverse() * frame;
  const btTransform inB = b.getWorldTransform().inverse() * frame;
  anchorInA = inA.getOrigin();
  if (!character) return std::make_unique<btFixedConstraint>(a, b, inA, inB);
  auto cone = std::make_unique<btConeTwistConstraint>(a, b, inA, inB);
  // Bullet takes both swings before the twist, in radians.
  cone->setLimit(character->SwingLimit1() * kDeg2Rad, character->SwingLimit2() * kDeg2Rad,
                 character->TwistLimit() * kDeg2Rad);
  return cone;
}

bool ShouldBreak(const JointRecord& record) {
  const Joint& joint = *record.joint;
  const btJointFeedback& feedback = record.feedback;
  const btVector3 force = feedback.m_appliedForceBodyA;
  // The torque rows alone: take away the moment of the linear rows about the pivot.
  const btTransform& bodyA = record.body->body->getWorldTransform();
  // Only rotated, not moved, because an arm is an offset from the body's origin.
  const btVector3 arm = bodyA.getBasis() * record.anchorInBody;
  // A force of 10 N at right angles to a 2 m arm accounts for 20 Nm of the reported torque, which
  // is taken off here.
  const btVector3 torque = feedback.m_appliedTorqueBodyA - arm.cross(force);
  // With `>=` a limit of zero breaks even without load, while an infinite one withstands any
  // finite force.
  return force.length() >= joint.BreakForce() || torque.length() >= joint.BreakTorque();
}

}  // namespace engine
