#pragma once
#include "engine/physics/Joint.h"

namespace engine {

/// Welds its body to the connected body in their relative pose.
class FixedJoint : public Joint {};

}  // namespace engine
