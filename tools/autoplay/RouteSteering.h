#pragma once
#include <cstddef>

#include "autoplay/CrowdSteering.h"

/// The careful player: follows the level's AutoplayRoute waypoint by
/// waypoint and stops while any team member fights, so nobody is left behind.
class RouteSteering : public CrowdSteering {
 public:
  void NewLevel() override { waypoint_ = 0; }
  SteerCommand Next(engine::World& world, const engine::Vec3& anchor) override;

 private:
  size_t waypoint_ = 0;
};
