#pragma once
// The Bullet side of the physics world (engine/physics only): a dynamics world
// holding bodies and static solids, and two collision-only worlds that only
// queries look at: one holds the triggers (detected by our own pass), the
// other the inert bodies (kinematic ones that detect no collisions), whose
// bounds are brought up to date only before a query.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/IgnoredPairs.h"
#include "engine/physics/LayerMatrix.h"

namespace engine {

struct BodyRecord;
struct ColliderRecord;

class BulletScene {
 public:
  BulletScene(const LayerMatrix& layers, const IgnoredPairs& ignores);
  ~BulletScene();
  BulletScene(const BulletScene&) = delete;
  BulletScene& operator=(const BulletScene&) = delete;

  btDiscreteDynamicsWorld& Dynamics() { return *dynamics_; }
  btCollisionWorld& Triggers() { return *triggers_; }
  btCollisionWorld& Inert() { return *inert_; }
  btCollisionDispatcher& Dispatcher() { return *dispatcher_; }
  /// The shape of bodies without colliders.
  btCollisionShape& EmptyShape() { return empty_; }

  void SetGravity(const btVector3& gravity);

  void AddStatic(ColliderRecord& collider);
  void RemoveStatic(ColliderRecord& collider);
  void AddTrigger(ColliderRecord& collider);
  void RemoveTrigger(ColliderRecord& collider);
  /// Moves a static solid or a trigger to its record's world pose.
  void Place(ColliderRecord& collider);
  /// Re-enters a static solid so its pairs are filtered anew.
  void Refilter(ColliderRecord& collider);

  /// Into the inert world when the body is inert, else into the dynamics world.
  void AddBody(BodyRecord& body);
  void RemoveBody(BodyRecord& body);
  /// After the body's pose changed outside a step.
  void UpdateBounds(BodyRecord& body);
  /// Brings the bounds of the inert bodies on the layers in `layerMask` to
  /// their poses, for a query that can meet only those; the rest stay stale.
  void FlushInertBounds(uint32_t layerMask);

  /// Bodies whose contacts are filtered collider by collider.
  void CountChildFiltering(int delta) { childFiltering_ += delta; }

  /// The collider of a collision object; `child` picks a compound's part.
  static ColliderRecord* ColliderOf(const btCollisionObject* object, int child);
  static BodyRecord* BodyOf(const btCollisionObject* object);

 private:
  class PairFilter;
  class FilteringWorld;

  void RestartIfEmpty();

  const LayerMatrix& layers_;
  const IgnoredPairs& ignores_;
  int childFiltering_ = 0;
  btEmptyShape empty_;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<PairFilter> filter_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
  std::unique_ptr<btCollisionDispatcher> triggerDispatcher_;
  std::unique_ptr<btNullPairCache> triggerPairs_;
  std::unique_ptr<btDbvtBroadphase> triggerBroadphase_;
  std::unique_ptr<btCollisionWorld> triggers_;
  std::unique_ptr<btCollisionDispatcher> inertDispatcher_;
  std::unique_ptr<btNullPairCache> inertPairs_;
  std::unique_ptr<btDbvtBroadphase> inertBroadphase_;
  std::unique_ptr<btCollisionWorld> inert_;
  std::vector<BodyRecord*> staleInert_;
};

}  // namespace engine
