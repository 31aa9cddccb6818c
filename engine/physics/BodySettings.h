#pragma once
// Applying a Rigidbody's settings to its Bullet body (engine/physics only).
#include <LinearMath/btTransform.h>

#include "engine/math/Math.h"

namespace engine {

class Transform;
struct BodyRecord;

/// The object's world placement without its scale.
btTransform ObjectPose(const Transform& transform);

/// Mass and inertia from the body's shape; kinematic bodies get none.
void ApplyMass(BodyRecord& body);
/// Kinematic or dynamic flags and activation. The body must not be in the world.
void ApplyMotionType(BodyRecord& body);
void ApplyDamping(BodyRecord& body, float fixedDeltaTime);
/// Frozen axes, and the frozen parts of the current velocities dropped.
void ApplyConstraints(BodyRecord& body);
void ApplyGravity(BodyRecord& body, const Vec3& worldGravity);
/// Every setting above (the body must not be in the world).
void ApplyAll(BodyRecord& body, float fixedDeltaTime, const Vec3& worldGravity);

}  // namespace engine
