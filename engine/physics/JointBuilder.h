#pragma once
// Bullet constraints for our joints (engine/physics only).
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

#include <memory>

namespace engine {

class Joint;
struct JointRecord;

/// A constraint holding `a` to `b` in their present relative pose, pivoting at
/// the joint's anchor; `anchorInA` receives the pivot in a's frame.
std::unique_ptr<btTypedConstraint> MakeConstraint(const Joint& joint, btRigidBody& a, btRigidBody& b,
                                                  btVector3& anchorInA);
/// Whether the last step's force or torque on the joint reached its limits.
bool ShouldBreak(const JointRecord& record);

}  // namespace engine
