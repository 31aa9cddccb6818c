#pragma once
// What the physics world keeps for one collider that is in the world.
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>

#include <cstdint>
#include <memory>

#include "engine/physics/WorldShape.h"

namespace engine {

class Collider;
struct BodyRecord;

struct ColliderRecord {
  Collider* collider = nullptr;
  /// Unique per entry into the world; pairs are keyed by it, so a collider
  /// switched off and on again starts with no pairs.
  uint32_t serial = 0;
  bool trigger = false;
  /// Owning body, or null for a static collider.
  BodyRecord* body = nullptr;

  std::unique_ptr<btConvexShape> shape;  // world-sized
  /// Shape frame relative to the collider's object (position scaled, no scale).
  btTransform localPose = btTransform::getIdentity();
  btTransform worldPose = btTransform::getIdentity();
  /// A body's part: its pose in the body object's frame when the body was built.
  btTransform bodyPose = btTransform::getIdentity();
  ScaledShape dims;
  WorldShape world;
  Vec3 builtScale{1, 1, 1};

  /// A static solid's object in the dynamics world, or a trigger's in the query world.
  std::unique_ptr<btCollisionObject> object;
  bool queryPoseStale = false;

  uint64_t syncedVersion = 0;
  /// The world's parenting version when its owner was last looked for.
  uint64_t ownerFoundAt = 0;
  int objectLayer = 0;  // as the object has it
  int layer = 0;        // as physics uses it (0 to 31)
  /// Some IgnoreCollision entry names this collider.
  bool hasIgnores = false;
  size_t index = 0;  // position in the world's list
};

}  // namespace engine
