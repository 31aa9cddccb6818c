#pragma once
#include "autoplay/CrowdSteering.h"

/// The laziest play: one drag straight forward from Start, held to the end.
class StraightHold : public CrowdSteering {
 public:
  SteerCommand Next(engine::World&, const engine::Vec3&) override { return SteerCommand::Drag({0, 0, 1}); }
};
