/*
 * Routes each record into one of three Bullet worlds and takes it out again. Adding stores a
 * pointer to the record and a tag on the Bullet object; ColliderOf and BodyOf read them to get
 * back from a Bullet result to our data. Solid pairs are filtered first in the broadphase by
 * PairFilter, then, where compounds need it, contact by contact in FilteringWorld. Bullet keeps
 * raw pointers throughout, so records must stay put while they are in a world.
 */
#include "engine/physics/BulletScene.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include "engine/physics/BalancedBroadphase.h"
#include "engine/physics/BodyRecord.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderRecord.h"

namespace engine {

namespace {

// Collision objects point back at their records: a static solid at its
// ColliderRecord, a body at its BodyRecord.
constexpr int kStaticTag = 1;
constexpr int kBodyTag = 2;

bool IsDynamic(const btCollisionObject* object) { return !object->isStaticOrKinematicObject(); }

// The layer must be 0 to 31. Layer 3 gives 8; shifting an unsigned 1 lets layer 31 reach the top
// bit.
int Group(int layer) { return static_cast<int>(1u << layer); }

// The two flags are tested first, so the pair lookup runs only when both colliders are named in
// some entry.
bool Ignored(const IgnoredPairs& ignores, const ColliderRecord* a, const ColliderRecord* b) {
  return a->hasIgnores && b->hasIgnores && ignores.Contains(a->collider->Id(), b->collider->Id());
}

}  // namespace

// Layers, ignored pairs of single colliders, and "a dynamic body on one side"
// decide which pairs Bullet looks at.
class BulletScene::PairFilter final : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const IgnoredPairs& ignores) : ignores_(ignores) {}

  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    // Both directions must agree: each side's group bit has to be in the other side's mask.
    if (!(proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) ||
        !(proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask)) {
      return false;
    }
    const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    if (!IsDynamic(a) && !IsDynamic(b)) return false;
    // Child -1 names no part, so a body of several colliders gives null and its pair passes;
    // ignores between single parts have to wait for the contact stage.
    const ColliderRecord* colliderA = ColliderOf(a, -1);
    const ColliderRecord* colliderB = ColliderOf(b, -1);
    return !(colliderA && colliderB && Ignored(ignores_, colliderA, colliderB));
  }

 private:
  const IgnoredPairs& ignores_;
};

// Compound bodies whose parts differ in layer or ignores get their contacts
// filtered part by part, after collision detection and before the solver.
class BulletScene::FilteringWorld final : public btDiscreteDynamicsWorld {
 public:
  FilteringWorld(BulletScene& scene, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                 btConstraintSolver* solver, btCollisionConfiguration* configuration)
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), scene_(scene) {}

  // The base call must come first, since it fills the manifolds that FilterParts prunes. The count
  // spares scenes without such bodies the walk over all manifolds.
  void performDiscreteCollisionDetection() override {
    btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
    if (scene_.childFiltering_ > 0) FilterParts();
  }

 private:
  void FilterParts() {
    btDispatcher& dispatcher = *getDispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
      btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
      const BodyRecord* bodyA = BodyOf(manifold.getBody0());
      const BodyRecord* bodyB = BodyOf(manifold.getBody1());
      if (!(bodyA && bodyA->filterChildren) && !(bodyB && bodyB->filterChildren)) continue;
      // Runs backwards because Bullet fills a removed slot with the last point: removing point 1
      // of 4 moves point 3 there, which has already been checked.
      for (int p = manifold.getNumContacts() - 1; p >= 0; --p) {
        const btManifoldPoint& point = manifold.getContactPoint(p);
        // For a compound the contact's index is the child shape's number, so the body's solids
        // must be in the same order as the compound's children.
        const ColliderRecord* a = ColliderOf(manifold.getBody0(), point.m_index0);
        const ColliderRecord* b = ColliderOf(manifold.getBody1(), point.m_index1);
        // A contact whose collider cannot be told is dropped too.
        if (!a || !b || !scene_.layers_.Collides(a->layer, b->layer) || Ignored(scene_.ignores_, a, b)) {
          manifold.removeContactPoint(p);
        }
      }
    }
  }

  BulletScene& scene_;
};

BulletScene::BulletScene(const LayerMatrix& layers, const IgnoredPairs& ignores)
    : layers_(layers),
      ignores_(ignores),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<BalancedBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      filter_(std::make_unique<PairFilter>(ignores)) {
  dynamics_ = std::make_unique<FilteringWorld>(*this, dispatcher_.get(), broadphase_.get(), solver_.get(),
                                               configuration_.get());
  // With a callback set, Bullet skips its own group and mask test, so PairFilter has to make it.
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  // Static objects are re-placed by hand when they move.
  dynamics_->setForceUpdateAllAabbs(false);
  triggerDispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
  // The trigger world only answers queries: it keeps no pairs.
  triggerPairs_ = std::make_unique<btNullPairCache>();
  triggerBroadphase_ = std::make_unique<BalancedBroadphase>(triggerPairs_.get());
  triggers_ =
      std::make_unique<btCollisionWorld>(triggerDispatcher_.get(), triggerBroadphase_.get(), configuration_.get());
  inertDispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
  inertPairs_ = std::make_unique<btNullPairCache>();
  inertBroadphase_ = std::make_unique<BalancedBroadphase>(inertPairs_.get());
  inert_ = std::make_unique<btCollisionWorld>(inertDispatcher_.get(), inertBroadphase_.get(), configuration_.get());
}

// Defined here because deleting PairFilter needs its full type. Members go in reverse order of
// declaration, so each world goes before the broadphase and dispatcher it points to.
BulletScene::~BulletScene() = default;

void BulletScene::SetGravity(const btVector3& gravity) { dynamics_->setGravity(gravity); }

void BulletScene::AddStatic(ColliderRecord& collider) {
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(collider.shape.get());
  // Set before the object is added, because adding computes its bounds from this pose.
  object->setWorldTransform(collider.worldPose);
  object->setUserPointer(&collider);
  object->setUserIndex(kStaticTag);
  dynamics_->addCollisionObject(object.get(), Group(collider.layer), static_cast<int>(layers_.Row(collider.layer)));
  collider.object = std::move(object);
}

void BulletScene::RemoveStatic(ColliderRecord& collider) {
  if (!collider.object) return;
  // Taken out of the world before it is freed, as the world holds only a raw pointer.
  dynamics_->removeCollisionObject(collider.object.get());
  collider.object.reset();
  RestartIfEmpty();
}

void BulletScene::AddTrigger(ColliderRecord& collider) {
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(collider.shape.get());
  object->setWorldTransform(collider.worldPose);
  object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
  object->setUserPointer(&collider);
  object->setUserIndex(kStaticTag);
  triggers_->addCollisionObject(object.get());
  collider.object = std::move(object);
  collider.queryPoseStale = false;
}

void BulletScene::RemoveTrigger(ColliderRecord& collider) {
  if (!collider.object) return;
  triggers_->removeCollisionObject(collider.object.get());
  collider.object.reset();
  RestartIfEmpty();
}

void BulletScene::Place(ColliderRecord& collider) {
  if (!collider.object) return;
  collider.object->setWorldTransform(collider.worldPose);
  // The flag must still match the world the object was added to.
  if (collider.trigger) {
    triggers_->updateSingleAabb(collider.object.get());
    collider.queryPoseStale = false;
  } else {
    dynamics_->updateSingleAabb(collider.object.get());
  }
}

void BulletScene::Refilter(ColliderRecord& collider) {
  if (!collider.object || collider.trigger) return;
  // Re-adding makes a new proxy, so pairs are found again under the current layer. Calling Bullet
  // directly keeps the object alive, which RemoveStatic would free.
  dynamics_->removeCollisionObject(collider.object.get());
  dynamics_->addCollisionObject(collider.object.get(), Group(collider.layer),
                                static_cast<int>(layers_.Row(collider.layer)));
}

void BulletScene::AddBody(BodyRecord& body) {
  body.body->setUserPointer(&body);
  body.body->setUserIndex(kBodyTag);
  // Remembers the world actually entered, so later calls find the body there even if `inert` has
  // changed since.
  body.inInertWorld = body.inert;
  if (body.inert) {
    inert_->addCollisionObject(body.body.get(), static_cast<int>(body.group), static_cast<int>(body.mask));
    return;
  }
  dynamics_->addRigidBody(body.body.get(), static_cast<int>(body.group), static_cast<int>(body.mask));
}

void BulletScene::RemoveBody(BodyRecord& body) {
  if (!body.body->isInWorld()) return;
  if (!body.inInertWorld) {
    dynamics_->removeRigidBody(body.body.get());
  } else {
    // The stale list holds raw pointers; a leftover entry would have the next flush touch a
    // removed body.
    if (body.inertBoundsStale) std::erase(staleInert_, &body);
    body.inertBoundsStale = false;
    inert_->removeCollisionObject(body.body.get());
  }
  RestartIfEmpty();
}

// An emptied world (a scene unloaded) starts its broadphase afresh. Bullet's
// tree broadphase walks its proxies through stages; left as it was, the stage a
// new scene meets would hang on every step run before it, and with it the order
// pairs are found and contacts solved in.
void BulletScene::RestartIfEmpty() {
  if (dynamics_->getNumCollisionObjects() == 0) broadphase_->resetPool(dispatcher_.get());
  if (triggers_->getNumCollisionObjects() == 0) triggerBroadphase_->resetPool(triggerDispatcher_.get());
  if (inert_->getNumCollisionObjects() == 0) inertBroadphase_->resetPool(inertDispatcher_.get());
}

void BulletScene::UpdateBounds(BodyRecord& body) {
  if (!body.body->isInWorld()) return;
  if (!body.inInertWorld) {
    dynamics_->updateSingleAabb(body.body.get());
  } else if (!body.inertBoundsStale) {
    body.inertBoundsStale = true;
    staleInert_.push_back(&body);
  }
}

void BulletScene::FlushInertBounds(uint32_t layerMask) {
  std::erase_if(staleInert_, [&](BodyRecord* body) {
    // Bodies on other layers keep both flag and entry. A mask of 8 updates a body of group 8 and
    // leaves one of group 2 waiting.
    if ((body->group & layerMask) == 0) return false;
    body->inertBoundsStale = false;
    inert_->updateSingleAabb(body->body.get());
    return true;
  });
}

ColliderRecord* BulletScene::ColliderOf(const btCollisionObject* object, int child) {
  if (object->getUserIndex() == kStaticTag) return static_cast<ColliderRecord*>(object->getUserPointer());
  if (object->getUserIndex() != kBodyTag) return nullptr;
  const auto* body = static_cast<const BodyRecord*>(object->getUserPointer());
  // A lone collider is returned whatever `child` says. With three, child 2 gives the last, while
  // -1 or 3 gives null; a body without colliders also gives null.
  if (body->solids.size() == 1) return body->solids[0];
  if (child < 0 || static_cast<size_t>(child) >= body->solids.size()) return nullptr;
  return body->solids[static_cast<size_t>(child)];
}

BodyRecord* BulletScene::BodyOf(const btCollisionObject* object) {
  return object->getUserIndex() == kBodyTag ? static_cast<BodyRecord*>(object->getUserPointer()) : nullptr;
}

}  // namespace engine
