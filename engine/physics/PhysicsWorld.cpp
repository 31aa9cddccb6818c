/*
 * Runs the physics of one world by passing component changes to the registry or the joint set,
 * stepping Bullet and answering queries. FixedStep moves poses in, simulates, moves poses out and
 * gathers what happened in events_, which Deliver then hands out with the simulation finished.
 * Events hold Refs instead of pointers, and these are resolved again before each behaviour is
 * called, since an earlier callback may have removed a collider. Queries can come between steps,
 * so they first bring pending changes into the scene.
 */
#include "engine/physics/PhysicsWorld.h"

#include <array>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BodyRecord.h"
#include "engine/physics/BodyRegistry.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/CastQuery.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/EventCollector.h"
#include "engine/physics/Joint.h"
#include "engine/physics/JointSet.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TransformSync.h"
#include "engine/platform/Log.h"
#include "engine/scene/LoadError.h"

namespace engine {

namespace {
bool Present(const Collider* collider) { return collider && collider->InWorld(); }
}  // namespace

// Gives the bit that DeliverSide tests against a behaviour's missingHooks_. A joint break has
// none, because Deliver raises it through the joint's own OnBreak.
uint8_t PhysicsWorld::HookOf(PhysicsEvent::Kind kind) {
  switch (kind) {
    case PhysicsEvent::Kind::TriggerEnter:
      return Behaviour::kTriggerEnterHook;
    case PhysicsEvent::Kind::TriggerExit:
      return Behaviour::kTriggerExitHook;
    case PhysicsEvent::Kind::CollisionEnter:
      return Behaviour::kCollisionEnterHook;
    case PhysicsEvent::Kind::CollisionExit:
      return Behaviour::kCollisionExitHook;
    case PhysicsEvent::Kind::JointBreak:
      break;
  }
  return 0;
}

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {
  try {
    // If this throws, layers_ keeps its default rows, in which every pair collides, and
    // construction goes on.
    layers_ = LayerMatrix::LoadProjectTable();
  } catch (const LoadError& error) {
    Log::Error(std::string("physics layer table not used, every layer collides: ") + error.what());
  }
  // The order matters: the joint set needs the scene's dynamics world, the registry needs both,
  // and the sync needs the registry.
  scene_ = std::make_unique<BulletScene>(layers_, ignores_);
  scene_->SetGravity(ToBullet(gravity_));
  joints_ = std::make_unique<JointSet>(scene_->Dynamics());
  registry_ = std::make_unique<BodyRegistry>(world, *scene_, layers_, ignores_, *joints_, gravity_);
  sync_ = std::make_unique<TransformSync>(*registry_, *scene_);
  collector_ = std::make_unique<EventCollector>();
}

// Left to themselves, members are destroyed in reverse order of declaration, which would take
// registry_ before joints_. The resets turn that round, and scene_ goes afterwards with the
// remaining members.
PhysicsWorld::~PhysicsWorld() {
  // Constraints go before the bodies they hold, bodies before the Bullet world.
  joints_.reset();
  registry_.reset();
}

// Components --------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& collider) { registry_->AddCollider(collider); }
void PhysicsWorld::RemoveCollider(Collider& collider) { registry_->RemoveCollider(collider); }
void PhysicsWorld::ReshapeCollider(Collider& collider) { registry_->ReshapeCollider(collider); }
// Ignored pairs last while a collider is switched off, so dropping them is a separate call from
// RemoveCollider.
void PhysicsWorld::ForgetCollider(const Collider& collider) { ignores_.Forget(collider.Id()); }
void PhysicsWorld::AddBody(Rigidbody& body) { registry_->AddBody(body); }
void PhysicsWorld::RemoveBody(Rigidbody& body) { registry_->RemoveBody(body); }
void PhysicsWorld::ChangeBodyType(Rigidbody& body) { registry_->ChangeBodyType(body); }
void PhysicsWorld::AddJoint(Joint& joint) { joints_->Add(joint); }
void PhysicsWorld::RemoveJoint(Joint& joint) { joints_->Remove(joint); }
// Only lets go of the constraint; TakeHold builds the new one at the next step, from the poses the
// bodies have then.
void PhysicsWorld::RebuildJoint(Joint& joint) { joints_->Release(joint); }

// Settings ----------------------------------------------------------------

void PhysicsWorld::SetGravity(const Vec3& gravity) {
  gravity_ = gravity;
  scene_->SetGravity(ToBullet(gravity));
  registry_->ApplyGravity(gravity);
}

void PhysicsWorld::SetLayerCollision(int layer1, int layer2, bool collide) {
  // Refiltering touches the whole registry, so a call that changes nothing stops here.
  if (layers_.Collides(layer1, layer2) == collide) return;
  layers_.SetCollides(layer1, layer2, collide);
  registry_->RefilterAll();
}

bool PhysicsWorld::IsIgnored(const Collider& a, const Collider& b) const { return ignores_.Contains(a.Id(), b.Id()); }

void PhysicsWorld::SetIgnoreCollision(Collider& a, Collider& b, bool ignore) {
  if (!ignores_.Set(a.Id(), b.Id(), ignore)) return;
  // Each collider's flag says whether any pair still names it. If a ignores b and c and the pair
  // with b ends, a stays flagged because of c, while b is cleared unless another pair names it.
  registry_->NoteIgnores(a, ignores_.Names(a.Id()));
  registry_->NoteIgnores(b, ignores_.Names(b.Id()));
}

// Stepping ----------------------------------------------------------------

void PhysicsWorld::FixedStep() {
  const float dt = world_.Clock().fixedDeltaTime;
  // Moved transforms go in before TakeHold, because a new constraint fixes the relative pose its
  // bodies have at that moment.
  sync_->PushMoved(true);
  joints_->TakeHold();
  for (const auto& body : registry_->Bodies()) {
    // The solver changes velocities while resolving contacts, so the values needed for a
    // collision's relative velocity are saved first.
    body->velocityBeforeStep = FromBullet(body->body->getLinearVelocity());
  }
  joints_->ClearFeedback();
  // With zero substeps Bullet advances once by exactly dt, without accumulating time or
  // interpolating poses.
  scene_->Dynamics().stepSimulation(dt, 0, dt);
  // Transforms are written back before any event is delivered, so callbacks see the poses this
  // step produced.
  sync_->PullSimulated();
  collector_->Collect(*registry_, layers_, ignores_, scene_->Dispatcher(), events_);
  // Polled after Collect so that joint breaks come last in the list and are delivered last.
  joints_->Poll(world_, events_);
  Deliver();
}

void PhysicsWorld::SyncTransforms() { sync_->PushMoved(false); }

void PhysicsWorld::Deliver() {
  // The list is moved to a local so that nothing a callback does to events_ can disturb this loop.
  // The clear() is needed because a moved-from vector has no guaranteed content.
  const std::vector<PhysicsEvent> events = std::move(events_);
  events_.clear();
  for (const PhysicsEvent& event : events) {
    if (event.kind == PhysicsEvent::Kind::JointBreak) {
      if (Joint* joint = event.joint.Get()) joint->OnBreak.Invoke(*joint);
      continue;
    }
    // A pair event is told twice, once from each side, with self and other swapped.
    DeliverSide(event, true);
    DeliverSide(event, false);
  }
}

void PhysicsWorld::DeliverSide(const PhysicsEvent& event, bool first) {
  const Ref<Collider>& selfRef = first ? event.first : event.second;
  const Ref<Collider>& otherRef = first ? event.second : event.first;
  Collider* self = selfRef.Get();
  Collider* other = otherRef.Get();
  // This holds for exits too: if an earlier callback took either collider out of the world, the
  // remaining one hears no exit.
  if (!Present(self) || !Present(other)) return;
  const bool trigger = event.kind == PhysicsEvent::Kind::TriggerEnter || event.kind == PhysicsEvent::Kind::TriggerExit;

  // Who hears it, fixed before any call so a callback cannot redirect it.
  std::array<Ref<GameObject>, 2> receivers;
  Rigidbody* body = self->AttachedRigidbody();
  // A trigger on a child of the body's object is heard by the child, then by the body's object.
  // When both are the same object the second slot stays empty, so it hears once. A solid collider
  // fills only the first slot.
  if (self->IsTrigger()) {
    receivers[0] = &self->GetGameObject();
    if (body && &body->GetGameObject() != &self->GetGameObject()) receivers[1] = &body->GetGameObject();
  } else {
    receivers[0] = body ? &body->GetGameObject() : &self->GetGameObject();
  }
  const uint8_t hook = HookOf(event.kind);

  for (const Ref<GameObject>& receiverRef : receivers) {
    GameObject* receiver = receiverRef.Get();
    if (!receiver || !receiver->ActiveInHierarchy()) continue;
    // Crowds make thousands of events a step, and most behaviours have no hook for them.
    std::vector<Ref<Behaviour>> behaviours;
    // The behaviours are listed before any is called, since a callback may add or remove
    // components and change the list being walked.
    for (const auto& component : receiver->Components()) {
      Behaviour* behaviour = component->AsBehaviour();
      if (behaviour && !behaviour->IsDestroying() && !(behaviour->missingHooks_ & hook))
        behaviours.emplace_back(behaviour);
    }
    for (const Ref<Behaviour>& behaviourRef : behaviours) {
      // Resolved anew for each behaviour, because the one called before may have destroyed or
      // disabled either collider.
      self = selfRef.Get();
      other = otherRef.Get();
      Behaviour* behaviour = behaviourRef.Get();
      if (!Present(self) || !Present(other) || !behaviour || !receiver->ActiveInHierarchy()) continue;
      if (trigger) {
        if (event.kind == PhysicsEvent::Kind::TriggerEnter) {
          behaviour->OnTriggerEnter(*other);
        } else {
          behaviour->OnTriggerExit(*other);
        }
        continue;
      }
      Collision collision;
      collision.collider = other;
      collision.rigidbody = other->AttachedRigidbody();
      collision.gameObject = collision.rigidbody ? &collision.rigidbody->GetGameObject() : &other->GetGameObject();
      collision.transform = &collision.gameObject->GetTransform();
      // The event stores its vectors as the first collider sees them, so the second gets them
      // negated: a relative velocity of (0, -3, 0) for the first reads (0, 3, 0) for the second.
      // Positions and separation are the same from both sides.
      const float sign = first ? 1.0f : -1.0f;
      collision.relativeVelocity = event.relativeVelocity * sign;
      collision.impulse = event.impulseOnFirst * sign;
      for (const PhysicsEvent::Point& point : event.points) {
        collision.contacts.push_back({point.position, point.normalTowardsFirst * sign, point.separation, self, other});
      }
      // The else can only be an exit: triggers have already continued, and Deliver keeps joint
      // breaks away from here.
      if (event.kind == PhysicsEvent::Kind::CollisionEnter) {
        behaviour->OnCollisionEnter(collision);
      } else {
        behaviour->OnCollisionExit(collision);
      }
    }
  }
}

// Queries -----------------------------------------------------------------

void PhysicsWorld::PrepareQuery(LayerMask layerMask) {
  // Brings deferred registry and scene work up to date before a query. Transforms moved since the
  // last step are not pushed here; that takes SyncTransforms.
  registry_->RebuildDirtyBodies();
  registry_->FlushTriggerPoses();
  scene_->FlushInertBounds(layerMask);
}

bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction triggers) const {
  // The global setting counts only for UseGlobal; an explicit choice overrides it either way.
  return triggers == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers_
                                                        : triggers == QueryTriggerInteraction::Collide;
}

std::vector<RaycastHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                              LayerMask layerMask, QueryTriggerInteraction triggers, bool all) {
  PrepareQuery(layerMask);
  return CastQuery(*scene_, layerMask, HitsTriggers(triggers)).Ray(origin, direction, maxDistance, all);
}

bool PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                              float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers) {
  PrepareQuery(layerMask);
  return CastQuery(*scene_, layerMask, HitsTriggers(triggers)).Sphere(origin, radius, direction, maxDistance, hit);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, LayerMask layerMask,
                                                   QueryTriggerInteraction triggers) {
  // The flush and the query must get the same mask, or the query could look at layers whose bounds
  // were not brought up to date.
  PrepareQuery(layerMask);
  return CastQuery(*scene_, layerMask, HitsTriggers(triggers)).Overlap(center, radius);
}

}  // namespace engine
