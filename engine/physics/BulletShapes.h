#pragma once
// Bullet's side of collider geometry (engine/physics only).
#include <BulletCollision/CollisionShapes/btConvexShape.h>

#include <memory>

#include "engine/physics/WorldShape.h"

namespace engine {

struct ColliderRecord;

std::unique_ptr<btConvexShape> MakeBulletShape(const ScaledShape& shape);
/// Exact overlap test of two placed colliders (touching counts).
bool CollidersOverlap(const ColliderRecord& a, const ColliderRecord& b);

}  // namespace engine
