#pragma once
// Which colliders make which bodies, mirrored in Bullet (engine/physics only).
// A collider belongs to the nearest Rigidbody at or above its object; solid
// colliders of a body make its shape (one collider: the collider's own shape,
// the body's frame at its pose; several: a compound in the object's frame).
// Bookkeeping follows every change at once; a body's Bullet shape is rebuilt
// lazily, before the next step or query.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class BulletScene;
class Collider;
class GameObject;
class IgnoredPairs;
class JointSet;
class LayerMatrix;
class Rigidbody;
class World;
struct BodyRecord;
struct ColliderRecord;

class BodyRegistry {
 public:
  BodyRegistry(World& world, BulletScene& scene, const LayerMatrix& layers, const IgnoredPairs& ignores,
               JointSet& joints, const Vec3& gravity);
  ~BodyRegistry();
  BodyRegistry(const BodyRegistry&) = delete;
  BodyRegistry& operator=(const BodyRegistry&) = delete;

  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  /// After a change of shape, size or trigger flag.
  void ReshapeCollider(Collider& collider);
  void AddBody(Rigidbody& rigidbody);
  void RemoveBody(Rigidbody& rigidbody);
  /// After a switch between kinematic and dynamic.
  void ChangeBodyType(Rigidbody& rigidbody);
  /// After an IgnoreCollision change naming the collider.
  void NoteIgnores(const Collider& collider, bool hasIgnores);
  /// After the layer matrix changed.
  void RefilterAll();
  void ApplyGravity(const Vec3& gravity);

  const std::vector<std::unique_ptr<ColliderRecord>>& Colliders() const { return colliders_; }
  const std::vector<std::unique_ptr<BodyRecord>>& Bodies() const { return bodies_; }
  const World& GetWorld() const { return world_; }
  /// The collider that entered the world under this serial, if it is still there.
  const ColliderRecord* FindSerial(uint32_t serial) const;
  /// Moves on whenever a body enters or leaves.
  uint64_t BodiesVersion() const { return bodiesVersion_; }
  /// Moves on whenever a collider is added or removed, or a static one moves or changes.
  uint64_t StaticsVersion() const { return staticsVersion_; }
  void NoteStaticsChanged() { ++staticsVersion_; }

  /// The object's layer, or 0 (with an error logged) when it is outside 0 to 31.
  static int PhysicsLayer(const GameObject& object);

  // For keeping Bullet in step with the transforms.
  BodyRecord* FindOwner(const Collider& collider) const;
  void Rehome(ColliderRecord& collider, BodyRecord* owner);
  /// Rebuilds the collider's shape from its component and its transform's scale.
  void Reshape(ColliderRecord& collider);
  /// Its world pose and shape from its transform.
  void Place(ColliderRecord& collider) {
    PlacePose(collider);
    NotePlaced(collider);
  }
  /// The pose part of Place: touches the record alone, so colliders of
  /// different objects are placed side by side.
  static void PlacePose(ColliderRecord& collider);
  /// The rest, in the order the colliders were placed.
  void NotePlaced(ColliderRecord& collider);
  void MarkDirty(BodyRecord* body);
  void RebuildDirtyBodies();
  /// Brings the triggers' query objects to where the trigger pass has them.
  void FlushTriggerPoses();

 private:
  void Detach(ColliderRecord& collider);
  void BuildShape(ColliderRecord& collider);
  void RebuildBody(BodyRecord& body);
  void RefilterBody(BodyRecord& body);
  void UpdateFilter(BodyRecord& body);

  World& world_;
  BulletScene& scene_;
  const LayerMatrix& layers_;
  const IgnoredPairs& ignores_;
  JointSet& joints_;
  const Vec3& gravity_;
  std::vector<std::unique_ptr<ColliderRecord>> colliders_;
  std::vector<std::unique_ptr<BodyRecord>> bodies_;
  std::unordered_map<uint32_t, ColliderRecord*> bySerial_;
  uint32_t nextSerial_ = 1;
  uint64_t bodiesVersion_ = 0;
  uint64_t staticsVersion_ = 0;
  std::vector<BodyRecord*> dirtyBodies_;
  std::vector<uint32_t> staleTriggerPoses_;
};

}  // namespace engine
