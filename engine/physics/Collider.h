#pragma once
#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Fields.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class Rigidbody;
struct ColliderRecord;

/// A solid or trigger volume. It belongs to the nearest Rigidbody on its own
/// object or above it (several colliders under one body make one compound
/// body); without one it is static. The transform's scale applies. Moving the
/// transform moves the collider at the next physics step; so does re-parenting
/// it under another body.
///
/// A collider takes part while it is enabled and its object is active. Turning
/// it off (disabling, deactivating, destroying) drops its trigger and contact
/// pairs without a leave; turning it back on while overlapping sends a new enter.
/// A pair that stops qualifying while both colliders stay on (its layers stop
/// colliding, it is ignored, neither side has a body any more) does get its
/// leave, and an enter when it qualifies again.
class Collider : public Component {
 public:
  bool IsTrigger() const { return isTrigger_; }
  /// Switching between solid and trigger starts the collider afresh: its pairs
  /// are dropped without a leave and found again as new.
  void SetTrigger(bool trigger);
  const Vec3& Center() const { return center_; }
  void SetCenter(const Vec3& center);

  /// The body this collider belongs to; null while static or not in the world.
  Rigidbody* AttachedRigidbody() const;
  /// Enabled on an active object: taking part in contacts, triggers and queries.
  bool InWorld() const { return record_ != nullptr; }
  /// World-space box around the collider as of the last physics step (or its
  /// creation); a zero-size box at the object's position while not in the world.
  Bounds WorldBounds() const;

  virtual ColliderShape Shape() const = 0;

  void Fields(FieldVisitor& f) override { f("isTrigger", isTrigger_)("center", center_); }

 protected:
  Collider() = default;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  /// Derived setters call this so the new geometry takes effect at once.
  void ShapeChanged();

 private:
  friend class BodyRegistry;
  ColliderRecord* record_ = nullptr;
  bool isTrigger_ = false;
  Vec3 center_{0, 0, 0};
};

}  // namespace engine
