#pragma once
#include "engine/object/Fields.h"

namespace engine {

/// `count` particles at once, `time` seconds into each cycle of the system.
struct ParticleBurst {
  float time = 0;
  int count = 10;

  void Fields(FieldVisitor& f) {
    f("time", time);
    f("count", count);
  }
};

}  // namespace engine
