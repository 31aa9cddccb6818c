#pragma once
#include "engine/physics/Joint.h"

namespace engine {

/// A ball joint with limits, for ragdoll limbs: the body may twist about
/// `axis` by up to TwistLimit degrees either way and swing it in a cone of
/// SwingLimit1 degrees towards `swingAxis` and SwingLimit2 degrees towards the
/// third axis. Axes are in the object's local space.
class CharacterJoint : public Joint {
 public:
  const Vec3& Axis() const { return axis_; }
  void SetAxis(const Vec3& axis);
  const Vec3& SwingAxis() const { return swingAxis_; }
  void SetSwingAxis(const Vec3& axis);
  float TwistLimit() const { return twistLimit_; }
  void SetTwistLimit(float degrees);
  float SwingLimit1() const { return swingLimit1_; }
  void SetSwingLimit1(float degrees);
  float SwingLimit2() const { return swingLimit2_; }
  void SetSwingLimit2(float degrees);

  void Fields(FieldVisitor& f) override {
    Joint::Fields(f);
    f("axis", axis_)("swingAxis", swingAxis_)("twistLimit", twistLimit_);
    f("swingLimit1", swingLimit1_)("swingLimit2", swingLimit2_);
  }

 private:
  Vec3 axis_{1, 0, 0};
  Vec3 swingAxis_{0, 1, 0};
  float twistLimit_ = 30.0f;
  float swingLimit1_ = 45.0f;
  float swingLimit2_ = 45.0f;
};

}  // namespace engine
