/*
 * Casts from the object's current position on every call and stores no grounded state; only
 * groundMask layers count.
 */
#include "crowd/CrowdGroundCheck.h"

#include "engine/object/ComponentRegistry.h"
#include "engine/object/Transform.h"
#include "engine/physics/Physics.h"

THRONG_COMPONENT(CrowdGroundCheck, CrowdGroundCheck);

bool CrowdGroundCheck::GroundCheck() {
  engine::RaycastHit hit;
  return engine::Physics::Raycast(GetTransform().Position(), {0, -1, 0}, hit, 1.0f, groundMask);
}
