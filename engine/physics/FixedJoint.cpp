/*
 * Registers the fixed joint, which adds nothing to Joint's behaviour.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/object/ComponentRegistry.h"

namespace engine {

THRONG_COMPONENT(FixedJoint, FixedJoint);

}  // namespace engine
