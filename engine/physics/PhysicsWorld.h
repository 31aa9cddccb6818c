#pragma once
// The physics of one World, stepped in the fixed step of the frame loop. Each
// step: transforms moved since the last step are pushed in, joints that are
// due take hold, Bullet steps once, dynamic bodies' transforms are written
// back (parents before children), then the trigger and contact pairs are
// compared with the last step's and the callbacks are delivered: trigger
// leaves, trigger enters, collision exits, collision enters, joint breaks.
//
// Callbacks are collected first and delivered after, so a callback may add,
// disable or destroy anything: before each call the two colliders must still
// be in the world and the receiving object active, or the call is skipped.
//
// Who hears a pair: for a trigger, its object and the object of the body it
// belongs to; for any other collider, the object of its body, or its own
// object when it is static. Disabled behaviours hear too.
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/World.h"
#include "engine/physics/IgnoredPairs.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsEvent.h"

namespace engine {

class BodyRegistry;
class BulletScene;
class Collider;
class EventCollector;
class Joint;
class JointSet;
class Rigidbody;
class TransformSync;

class PhysicsWorld final : public System {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  void FixedStep() override;

  // Components entering and leaving the world, and changing.
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void ReshapeCollider(Collider& collider);
  void ForgetCollider(const Collider& collider);
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void ChangeBodyType(Rigidbody& body);
  void AddJoint(Joint& joint);
  void RemoveJoint(Joint& joint);
  void RebuildJoint(Joint& joint);

  // Settings.
  Vec3 Gravity() const { return gravity_; }
  void SetGravity(const Vec3& gravity);
  bool QueriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
  const LayerMatrix& Layers() const { return layers_; }
  void SetLayerCollision(int layer1, int layer2, bool collide);
  void SetIgnoreCollision(Collider& a, Collider& b, bool ignore);
  bool IsIgnored(const Collider& a, const Collider& b) const;

  // Queries (see Physics).
  std::vector<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask layerMask,
                                  QueryTriggerInteraction triggers, bool all);
  bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit, float maxDistance,
                  LayerMask layerMask, QueryTriggerInteraction triggers);
  std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, LayerMask layerMask,
                                       QueryTriggerInteraction triggers);
  void SyncTransforms();

 private:
  void PrepareQuery(LayerMask layerMask);
  bool HitsTriggers(QueryTriggerInteraction triggers) const;
  void Deliver();
  void DeliverSide(const PhysicsEvent& event, bool first);
  /// The behaviour hook an event calls.
  static uint8_t HookOf(PhysicsEvent::Kind kind);

  World& world_;
  LayerMatrix layers_;
  IgnoredPairs ignores_;
  Vec3 gravity_{0, -9.81f, 0};
  bool queriesHitTriggers_ = true;
  std::unique_ptr<BulletScene> scene_;
  std::unique_ptr<JointSet> joints_;
  std::unique_ptr<BodyRegistry> registry_;
  std::unique_ptr<TransformSync> sync_;
  std::unique_ptr<EventCollector> collector_;
  std::vector<PhysicsEvent> events_;
};

}  // namespace engine
