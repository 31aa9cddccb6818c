/*
 * Builds Bullet shapes from scaled collider shapes and tests two placed colliders for overlap. The
 * test uses direct geometry where it can and falls back on GJK for box against box and box against
 * capsule, so both the world shapes and the Bullet shapes with their poses must be up to date.
 */
#include "engine/physics/BulletShapes.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>

#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderRecord.h"

namespace engine {

std::unique_ptr<btConvexShape> MakeBulletShape(const ScaledShape& shape) {
  switch (shape.kind) {
    case ColliderShape::Kind::Box: {
      auto box = std::make_unique<btBoxShape>(ToBullet(shape.halfExtents));
      // Bullet rounds boxes by their margin; keep small boxes from losing their core.
      const float smallest = std::min({shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z});
      // A smallest half extent of 0.05 gives a margin of 0.01; from 0.2 upwards it stays at 0.04.
      box->setMargin(std::min(0.04f, smallest * 0.2f));
      return box;
    }
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(shape.radius);
    case ColliderShape::Kind::Capsule: {
      // Bullet's height leaves out the round caps: half segment 0.5 and radius 0.5 give height 1
      // and a total length of 2.
      const float height = shape.halfSegment * 2.0f;
      if (shape.axis == 0) return std::make_unique<btCapsuleShapeX>(shape.radius, height);
      if (shape.axis == 2) return std::make_unique<btCapsuleShapeZ>(shape.radius, height);
      return std::make_unique<btCapsuleShape>(shape.radius, height);
    }
  }
  return nullptr;
}

bool CollidersOverlap(const ColliderRecord& a, const ColliderRecord& b) {
  const bool aBox = a.world.kind == ColliderShape::Kind::Box;
  const bool bBox = b.world.kind == ColliderShape::Kind::Box;
  if (!aBox && !bBox) return RoundShapesOverlap(a.world, b.world);
  if (aBox != bBox) {
    const WorldShape& round = aBox ? b.world : a.world;
    const WorldShape& box = aBox ? a.world : b.world;
    if (round.kind == ColliderShape::Kind::Sphere) return OverlapsSphere(box, round.center, round.radius);
  }
  // GJK on the shapes' cores, then their margins: a failed GJK means touching.
  btGjkEpaSolver2::sResults results;
  const btVector3 guess = b.worldPose.getOrigin() - a.worldPose.getOrigin();
  if (!btGjkEpaSolver2::Distance(a.shape.get(), a.worldPose, b.shape.get(), b.worldPose, guess, results)) return true;
  // A capsule's margin is its radius: with 0.5 and a box margin of 0.04, cores up to 0.54 apart
  // overlap.
  return results.distance <= a.shape->getMargin() + b.shape->getMargin();
}

}  // namespace engine
