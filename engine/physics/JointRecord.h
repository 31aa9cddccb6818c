#pragma once
// What the physics world keeps for one joint that is in the world.
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

#include <memory>

namespace engine {

class Joint;
struct BodyRecord;

struct JointRecord {
  Joint* joint = nullptr;
  /// Built at the start of a step from the bodies' poses; null until then.
  std::unique_ptr<btTypedConstraint> constraint;
  btJointFeedback feedback;
  BodyRecord* body = nullptr;
  BodyRecord* connected = nullptr;  // null: held to the world
  btVector3 anchorInBody{0, 0, 0};
  /// In the dynamics world's constraints: while all its bodies lie in the inert world it waits outside.
  bool inDynamics = false;
  bool broken = false;
  size_t index = 0;
};

}  // namespace engine
