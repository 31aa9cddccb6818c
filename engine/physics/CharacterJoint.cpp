/*
 * Registers the character joint and has each setter store its value and call Rebuild, since the
 * axes and limits are built into the Bullet constraint and would otherwise go unnoticed.
 */
#include "engine/physics/CharacterJoint.h"

#include "engine/object/ComponentRegistry.h"

namespace engine {

THRONG_COMPONENT(CharacterJoint, CharacterJoint);

void CharacterJoint::SetAxis(const Vec3& axis) {
  axis_ = axis;
  Rebuild();
}

void CharacterJoint::SetSwingAxis(const Vec3& axis) {
  swingAxis_ = axis;
  Rebuild();
}

void CharacterJoint::SetTwistLimit(float degrees) {
  twistLimit_ = degrees;
  Rebuild();
}

void CharacterJoint::SetSwingLimit1(float degrees) {
  swingLimit1_ = degrees;
  Rebuild();
}

void CharacterJoint::SetSwingLimit2(float degrees) {
  swingLimit2_ = degrees;
  Rebuild();
}

}  // namespace engine
