#pragma once
#include "engine/object/Fields.h"

/// Drive setting of a driven joint: how hard it pulls towards its target pose.
struct JointDrive {
  float positionSpring = 0;
  float positionDamper = 0;
  float maximumForce = 0;

  void Fields(engine::FieldVisitor& f) {
    f("positionSpring", positionSpring)("positionDamper", positionDamper)("maximumForce", maximumForce);
  }
};
