#pragma once
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"

/// The way through a level that the autoplay bot steers the crowd along:
/// world points (y ignored) up to the bank door. Data only; the game never reads it.
class AutoplayRoute : public engine::Behaviour {
 public:
  std::vector<engine::Vec3> waypoints;
  float arrivalRadius = 1.5f;

  void Fields(engine::FieldVisitor& f) override { f("waypoints", waypoints)("arrivalRadius", arrivalRadius); }
};
