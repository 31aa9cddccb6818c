/*
 * Handles the release and the placement of an obstacle that can be picked up. Releasing only
 * starts a timer, and the obstacle stays locked until it fires.
 */
#include "physics_characters/TakableObstacle.h"

#include "core/DelayManager.h"
#include "engine/object/ComponentRegistry.h"

THRONG_COMPONENT(TakableObstacle, TakableObstacle);

void TakableObstacle::Fields(engine::FieldVisitor& f) {
  f("_rigidbody", _rigidbody)("_canTake", _canTake)("_takePoints", _takePoints);
  f("_shouldUseCustomTakePoint", _shouldUseCustomTakePoint)("_delayToDeactivate", _delayToDeactivate);
}

void TakableObstacle::Deactivate() {
  // The obstacle may be destroyed before the delay ends, so the callback holds a checked reference
  // and not a bare pointer.
  engine::Ref<TakableObstacle> self(this);
  DelayManager::Instance()->ExecuteInTime(_delayToDeactivate, [self] {
    if (self) self->_isTaking = false;
  });
}

void TakableObstacle::ApplyNewTakePoint(engine::Transform& point) {
  engine::Transform& self = GetTransform();
  self.SetPosition(point.Position());
  self.SetRotation(engine::LookRotation(point.Forward()));
}
