#pragma once
// What the physics world keeps for one Rigidbody that is in the world.
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Rigidbody;
struct ColliderRecord;
struct JointRecord;

struct BodyRecord {
  Rigidbody* rigidbody = nullptr;
  std::unique_ptr<btRigidBody> body;
  /// Set when the body has more than one solid collider.
  std::unique_ptr<btCompoundShape> compound;
  std::vector<ColliderRecord*> solids;  // compound child order
  std::vector<ColliderRecord*> triggers;
  std::vector<JointRecord*> joints;
  /// Body frame relative to the object frame: the single collider's pose, or
  /// identity for compounds and bodies without colliders.
  btTransform offset = btTransform::getIdentity();
  /// Layers of the solid colliders, and the layers they collide with.
  uint32_t group = 0;
  uint32_t mask = 0;
  /// Solids on several layers or with ignored pairs: contacts are filtered per collider.
  bool filterChildren = false;
  /// Its Rigidbody detects collisions: its colliders make contacts and trigger events.
  bool detects = true;
  /// Kinematic and detecting nothing: kept in the inert world, out of the step.
  bool inert = false;
  /// Where Bullet has it now: the inert world or the dynamics world.
  bool inInertWorld = false;
  /// Inert and moved since its bounds in the inert world were last updated.
  bool inertBoundsStale = false;

  /// Its Bullet shape waits to be rebuilt (at the next step or query).
  bool dirty = false;
  bool hasMove = false;
  Vec3 movePosition{0, 0, 0};
  Quat moveRotation{1, 0, 0, 0};
  Vec3 velocityBeforeStep{0, 0, 0};
  uint64_t syncedVersion = 0;
  int depth = 0;
  size_t index = 0;
};

}  // namespace engine
