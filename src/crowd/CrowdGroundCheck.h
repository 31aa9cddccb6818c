#pragma once
#include <cstdint>

#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"

/// Ground probe of the crowd anchor: a 1-unit ray straight down.
class CrowdGroundCheck : public engine::Behaviour {
 public:
  int32_t groundMask = -1;  // all layers

  bool GroundCheck();

  void Fields(engine::FieldVisitor& f) override { f("groundMask", groundMask); }
};
