#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/physics/BodyRecord.h"
#include "engine/physics/BodySettings.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/BulletShapes.h"
#include "engine/physics/CastQuery.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactPass.h"
#include "engine/physics/Joint.h"
#include "engine/physics/JointBuilder.h"
#include "engine/physics/JointRecord.h"
#include "engine/physics/PairKey.h"
#include "engine/physics/PairSet.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerPass.h"
#include "engine/scene/LoadError.h"

namespace engine {

namespace {

// Bullet's defaults put slow bodies to sleep too eagerly for a walking crowd.
constexpr float kSleepLinear = 0.05f;
constexpr float kSleepAngular = 0.05f;

bool SamePose(const btTransform& a, const btTransform& b) {
  return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f && std::abs(a.getRotation().dot(b.getRotation())) > 1 - 1e-7f;
}

int Depth(const Transform& transform) {
  int depth = 0;
  for (const Transform* node = transform.Parent(); node; node = node->Parent()) ++depth;
  return depth;
}

// Swap-removes the record at its index, keeping the others' indices right.
template <class Record>
void EraseRecord(std::vector<std::unique_ptr<Record>>& records, Record& record) {
  std::unique_ptr<Record> gone = std::move(records[record.index]);
  if (record.index + 1 != records.size()) {
    records[record.index] = std::move(records.back());
    records[record.index]->index = record.index;
  }
  records.pop_back();
}

void Teleport(BulletScene& scene, BodyRecord& body, const btTransform& objectPose) {
  const btTransform pose = objectPose * body.offset;
  body.body->setWorldTransform(pose);
  body.body->setInterpolationWorldTransform(pose);
  if (!body.rigidbody->IsKinematic()) body.body->activate(true);
  scene.Dynamics().updateSingleAabb(body.body.get());
}

Vec3 VelocityBeforeStep(const ColliderRecord& collider) {
  return collider.body ? collider.body->velocityBeforeStep : Vec3(0);
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world),
      triggerPass_(std::make_unique<TriggerPass>()),
      contactPass_(std::make_unique<ContactPass>()),
      triggerPairs_(std::make_unique<PairSet>()),
      contactPairs_(std::make_unique<PairSet>()) {
  try {
    layers_ = LayerMatrix::LoadProjectTable();
  } catch (const LoadError& error) {
    Log::Error(std::string("physics layer table not used, every layer collides: ") + error.what());
  }
  scene_ = std::make_unique<BulletScene>(layers_, ignores_);
  scene_->SetGravity(ToBullet(gravity_));
}

PhysicsWorld::~PhysicsWorld() {
  // Components leave before the world ends; anything still here goes in dependency order.
  for (auto& joint : joints_) {
    DropConstraint(*joint);
    joint->joint->record_ = nullptr;
  }
  for (auto& collider : colliders_) {
    scene_->RemoveStatic(*collider);
    scene_->RemoveTrigger(*collider);
    collider->collider->record_ = nullptr;
  }
  for (auto& body : bodies_) {
    scene_->RemoveBody(*body);
    body->rigidbody->record_ = nullptr;
  }
}

// Colliders ---------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& collider) {
  if (collider.record_) return;
  auto owned = std::make_unique<ColliderRecord>();
  ColliderRecord& record = *owned;
  record.collider = &collider;
  record.serial = nextSerial_++;
  record.trigger = collider.IsTrigger();
  record.layer = collider.GetGameObject().Layer();
  record.hasIgnores = ignores_.Names(collider.Id());
  record.index = colliders_.size();
  record.syncedVersion = collider.GetTransform().Version();
  colliders_.push_back(std::move(owned));
  bySerial_[record.serial] = &record;
  collider.record_ = &record;
  BuildShape(record);
  Place(record);
  if (record.trigger) scene_->AddTrigger(record);
  Rehome(record, FindOwner(collider));
  RebuildDirtyBodies();
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  ColliderRecord* record = collider.record_;
  if (!record) return;
  collider.record_ = nullptr;
  Detach(*record);
  if (record->trigger) scene_->RemoveTrigger(*record);
  RebuildDirtyBodies();  // before the shape goes: the body's compound points at it
  bySerial_.erase(record->serial);
  EraseRecord(colliders_, *record);
}

void PhysicsWorld::ReshapeCollider(Collider& collider) {
  ColliderRecord* record = collider.record_;
  if (!record) return;
  if (collider.IsTrigger() != record->trigger) {
    RemoveCollider(collider);
    AddCollider(collider);
    return;
  }
  Reshape(*record);
}

void PhysicsWorld::ForgetCollider(const Collider& collider) { ignores_.Forget(collider.Id()); }

BodyRecord* PhysicsWorld::FindOwner(const Collider& collider) const {
  for (const Transform* node = &collider.GetTransform(); node; node = node->Parent()) {
    const Rigidbody* body = node->GetGameObject().GetComponent<Rigidbody>();
    if (body && body->record_) return body->record_;
  }
  return nullptr;
}

void PhysicsWorld::Rehome(ColliderRecord& collider, BodyRecord* owner) {
  if (collider.trigger) {
    if (collider.body == owner) return;
    if (collider.body) std::erase(collider.body->triggers, &collider);
    collider.body = owner;
    if (owner) owner->triggers.push_back(&collider);
    return;
  }
  if (collider.body == owner && (owner || collider.object)) return;
  Detach(collider);
  collider.body = owner;
  if (owner) {
    owner->solids.push_back(&collider);
    MarkDirty(owner);
  } else {
    Place(collider);
    scene_->AddStatic(collider);
  }
}

void PhysicsWorld::Detach(ColliderRecord& collider) {
  if (collider.body) {
    if (collider.trigger) {
      std::erase(collider.body->triggers, &collider);
    } else {
      std::erase(collider.body->solids, &collider);
      MarkDirty(collider.body);
    }
  } else if (!collider.trigger) {
    scene_->RemoveStatic(collider);
  }
  collider.body = nullptr;
  collider.childIndex = -1;
}

void PhysicsWorld::BuildShape(ColliderRecord& collider) {
  collider.builtScale = collider.collider->GetTransform().LossyScale();
  collider.dims = ScaleShape(collider.collider->Shape(), collider.builtScale);
  collider.shape = MakeBulletShape(collider.dims);
  collider.localPose = btTransform(btQuaternion::getIdentity(), ToBullet(collider.dims.offset));
}

void PhysicsWorld::Reshape(ColliderRecord& collider) {
  // The old shape stays alive until nothing in Bullet points at it.
  std::unique_ptr<btConvexShape> old = std::move(collider.shape);
  BuildShape(collider);
  Place(collider);
  if (collider.trigger) {
    scene_->RemoveTrigger(collider);
    scene_->AddTrigger(collider);
  } else if (collider.body) {
    MarkDirty(collider.body);
    RebuildDirtyBodies();
  } else {
    scene_->RemoveStatic(collider);
    scene_->AddStatic(collider);
  }
}

void PhysicsWorld::Place(ColliderRecord& collider) {
  collider.worldPose = ObjectPose(collider.collider->GetTransform()) * collider.localPose;
  const btMatrix3x3& basis = collider.worldPose.getBasis();
  const glm::mat3 rotation(FromBullet(basis.getColumn(0)), FromBullet(basis.getColumn(1)),
                           FromBullet(basis.getColumn(2)));
  collider.world = PlaceShape(collider.dims, FromBullet(collider.worldPose.getOrigin()), rotation);
  if (collider.trigger && collider.object && !collider.queryPoseStale) {
    collider.queryPoseStale = true;
    staleTriggerPoses_.push_back(collider.serial);
  }
}

// Bodies ------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody& rigidbody) {
  if (rigidbody.record_) return;
  auto owned = std::make_unique<BodyRecord>();
  BodyRecord& record = *owned;
  record.rigidbody = &rigidbody;
  record.index = bodies_.size();
  bodies_.push_back(std::move(owned));
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &scene_->EmptyShape());
  record.body = std::make_unique<btRigidBody>(info);
  btRigidBody& body = *record.body;
  body.setFlags(body.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
  body.setSleepingThresholds(kSleepLinear, kSleepAngular);
  const Transform& transform = rigidbody.GetTransform();
  body.setWorldTransform(ObjectPose(transform));
  body.setInterpolationWorldTransform(body.getWorldTransform());
  record.syncedVersion = transform.Version();
  record.depth = Depth(transform);
  ApplyAll(record, world_.Clock().fixedDeltaTime, gravity_);
  scene_->AddBody(record);
  rigidbody.record_ = &record;
  writeOrderStale_ = true;
  for (Collider* collider : rigidbody.GetGameObject().GetComponentsInChildren<Collider>()) {
    if (collider->record_ && FindOwner(*collider) == &record) Rehome(*collider->record_, &record);
  }
  MarkDirty(&record);
  RebuildDirtyBodies();
  if (!rigidbody.IsKinematic()) {
    body.setLinearVelocity(ToBullet(rigidbody.velocity_) * body.getLinearFactor());
    body.setAngularVelocity(ToBullet(rigidbody.angularVelocity_) * body.getAngularFactor());
  }
}

void PhysicsWorld::RemoveBody(Rigidbody& rigidbody) {
  BodyRecord* record = rigidbody.record_;
  if (!record) return;
  rigidbody.velocity_ = FromBullet(record->body->getLinearVelocity());
  rigidbody.angularVelocity_ = FromBullet(record->body->getAngularVelocity());
  rigidbody.record_ = nullptr;
  DropConstraints(*record);
  scene_->RemoveBody(*record);
  std::erase(dirtyBodies_, record);
  writeOrderStale_ = true;
  // Its colliders pass to the next body up or become static; those about to leave just let go.
  const std::vector<ColliderRecord*> colliders = [&] {
    std::vector<ColliderRecord*> all = record->solids;
    all.insert(all.end(), record->triggers.begin(), record->triggers.end());
    return all;
  }();
  record->solids.clear();
  record->triggers.clear();
  for (ColliderRecord* collider : colliders) {
    collider->body = nullptr;
    const GameObject& object = collider->collider->GetGameObject();
    if (!collider->trigger && (object.IsDestroying() || !object.ActiveInHierarchy())) continue;
    Rehome(*collider, FindOwner(*collider->collider));
  }
  RebuildDirtyBodies();
  EraseRecord(bodies_, *record);
}

void PhysicsWorld::ChangeBodyType(Rigidbody& rigidbody) {
  BodyRecord* record = rigidbody.record_;
  if (!record) return;
  scene_->RemoveBody(*record);
  ApplyAll(*record, world_.Clock().fixedDeltaTime, gravity_);
  scene_->AddBody(*record);
}

void PhysicsWorld::MarkDirty(BodyRecord* body) {
  if (std::find(dirtyBodies_.begin(), dirtyBodies_.end(), body) == dirtyBodies_.end()) dirtyBodies_.push_back(body);
}

void PhysicsWorld::RebuildDirtyBodies() {
  while (!dirtyBodies_.empty()) {
    BodyRecord* body = dirtyBodies_.back();
    dirtyBodies_.pop_back();
    RebuildBody(*body);
  }
}

void PhysicsWorld::RebuildBody(BodyRecord& record) {
  btRigidBody& body = *record.body;
  scene_->RemoveBody(record);
  const btTransform objectPose = ObjectPose(record.rigidbody->GetTransform());
  const btTransform inverse = objectPose.inverse();
  const btTransform oldOffset = record.offset;
  std::unique_ptr<btCompoundShape> oldCompound = std::move(record.compound);
  for (size_t i = 0; i < record.solids.size(); ++i) {
    ColliderRecord& solid = *record.solids[i];
    solid.childIndex = static_cast<int>(i);
    Place(solid);
    solid.bodyPose = inverse * solid.worldPose;
  }
  if (record.solids.empty()) {
    record.offset = btTransform::getIdentity();
    body.setCollisionShape(&scene_->EmptyShape());
  } else if (record.solids.size() == 1) {
    record.offset = record.solids[0]->bodyPose;
    body.setCollisionShape(record.solids[0]->shape.get());
  } else {
    record.offset = btTransform::getIdentity();
    record.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(record.solids.size()));
    for (ColliderRecord* solid : record.solids) record.compound->addChildShape(solid->bodyPose, solid->shape.get());
    body.setCollisionShape(record.compound.get());
  }
  const btTransform pose = objectPose * record.offset;
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
  ApplyMass(record);
  RefilterBody(record);
  if (!SamePose(oldOffset, record.offset)) DropConstraints(record);  // their frames moved; they take hold anew
}

void PhysicsWorld::RefilterBody(BodyRecord& record) {
  uint32_t group = 0;
  uint32_t mask = 0;
  bool mixed = false;
  bool ignores = false;
  for (const ColliderRecord* solid : record.solids) {
    group |= 1u << solid->layer;
    mask |= layers_.Row(solid->layer);
    mixed = mixed || solid->layer != record.solids[0]->layer;
    ignores = ignores || solid->hasIgnores;
  }
  const bool filterChildren = record.solids.size() > 1 && (mixed || ignores);
  if (filterChildren != record.filterChildren) scene_->CountChildFiltering(filterChildren ? 1 : -1);
  record.filterChildren = filterChildren;
  record.group = group;
  record.mask = mask;
  if (record.body->isInWorld()) scene_->RemoveBody(record);
  scene_->AddBody(record);
  if (record.rigidbody->IsKinematic()) record.body->forceActivationState(DISABLE_DEACTIVATION);
}

// Joints ------------------------------------------------------------------

void PhysicsWorld::AddJoint(Joint& joint) {
  if (joint.record_) return;
  auto owned = std::make_unique<JointRecord>();
  owned->joint = &joint;
  owned->index = joints_.size();
  joint.record_ = owned.get();
  joints_.push_back(std::move(owned));
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
  JointRecord* record = joint.record_;
  if (!record) return;
  joint.record_ = nullptr;
  DropConstraint(*record);
  EraseRecord(joints_, *record);
}

void PhysicsWorld::RebuildJoint(Joint& joint) {
  if (joint.record_) DropConstraint(*joint.record_);
}

void PhysicsWorld::DropConstraints(BodyRecord& body) {
  const std::vector<JointRecord*> joints = body.joints;
  for (JointRecord* joint : joints) DropConstraint(*joint);
}

void PhysicsWorld::DropConstraint(JointRecord& joint) {
  if (!joint.constraint) return;
  scene_->Dynamics().removeConstraint(joint.constraint.get());
  joint.constraint.reset();
  for (BodyRecord* body : {joint.body, joint.connected}) {
    if (body) std::erase(body->joints, &joint);
  }
  joint.body = nullptr;
  joint.connected = nullptr;
}

void PhysicsWorld::BuildJoints() {
  for (auto& owned : joints_) {
    JointRecord& record = *owned;
    if (record.constraint || record.broken) continue;
    const Joint& joint = *record.joint;
    const Rigidbody* own = joint.GetComponent<Rigidbody>();
    const Rigidbody* connected = joint.ConnectedBody();
    if (!own || !own->record_ || (connected && !connected->record_) || connected == own) continue;
    record.body = own->record_;
    record.connected = connected ? connected->record_ : nullptr;
    btRigidBody& other = record.connected ? *record.connected->body : btTypedConstraint::getFixedBody();
    record.constraint = MakeConstraint(joint, *record.body->body, other, record.anchorInBody);
    record.constraint->setJointFeedback(&record.feedback);
    scene_->Dynamics().addConstraint(record.constraint.get(), true);
    record.body->joints.push_back(&record);
    if (record.connected) record.connected->joints.push_back(&record);
    record.body->body->activate(true);
  }
}

void PhysicsWorld::PollJoints() {
  for (auto& owned : joints_) {
    JointRecord& record = *owned;
    if (!record.constraint || !ShouldBreak(record)) continue;
    DropConstraint(record);
    record.broken = true;
    PhysicsEvent event(PhysicsEvent::Kind::JointBreak);
    event.joint = record.joint;
    events_.push_back(std::move(event));
    world_.Destroy(record.joint);
  }
}

// Settings ----------------------------------------------------------------

void PhysicsWorld::SetGravity(const Vec3& gravity) {
  gravity_ = gravity;
  scene_->SetGravity(ToBullet(gravity));
  for (auto& body : bodies_) ApplyGravity(*body, gravity);
}

void PhysicsWorld::SetLayerCollision(int layer1, int layer2, bool collide) {
  if (layers_.Collides(layer1, layer2) == collide) return;
  layers_.SetCollides(layer1, layer2, collide);
  for (auto& collider : colliders_) {
    if (!collider->trigger && !collider->body) scene_->Refilter(*collider);
  }
  for (auto& body : bodies_) RefilterBody(*body);
}

bool PhysicsWorld::IsIgnored(const Collider& a, const Collider& b) const { return ignores_.Contains(a.Id(), b.Id()); }

void PhysicsWorld::SetIgnoreCollision(Collider& a, Collider& b, bool ignore) {
  if (!ignores_.Set(a.Id(), b.Id(), ignore)) return;
  NoteIgnores(a);
  NoteIgnores(b);
}

void PhysicsWorld::NoteIgnores(const Collider& collider) {
  ColliderRecord* record = collider.record_;
  if (!record) return;
  record->hasIgnores = ignores_.Names(collider.Id());
  // Re-entering drops the pair, or lets Bullet find it again.
  if (record->trigger) return;
  if (record->body) {
    RefilterBody(*record->body);
  } else {
    scene_->Refilter(*record);
  }
}

// Stepping ----------------------------------------------------------------

void PhysicsWorld::FixedStep() {
  const float dt = world_.Clock().fixedDeltaTime;
  SyncInbound(true);
  BuildJoints();
  for (auto& body : bodies_) body->velocityBeforeStep = FromBullet(body->body->getLinearVelocity());
  for (auto& joint : joints_) {
    btJointFeedback& feedback = joint->feedback;
    feedback.m_appliedForceBodyA.setZero();
    feedback.m_appliedForceBodyB.setZero();
    feedback.m_appliedTorqueBodyA.setZero();
    feedback.m_appliedTorqueBodyB.setZero();
  }
  scene_->Dynamics().stepSimulation(dt, 0, dt);
  SyncOutbound();
  CollectTriggerEvents();
  CollectContactEvents();
  PollJoints();
  Deliver();
}

void PhysicsWorld::SyncTransforms() { SyncInbound(false); }

void PhysicsWorld::SyncInbound(bool applyMoves) {
  for (size_t i = 0; i < colliders_.size(); ++i) {
    ColliderRecord& collider = *colliders_[i];
    const int layer = collider.collider->GetGameObject().Layer();
    if (layer != collider.layer) {
      collider.layer = layer;
      if (collider.body && !collider.trigger) {
        MarkDirty(collider.body);
      } else {
        scene_->Refilter(collider);
      }
    }
    if (!collider.trigger && !collider.body && !collider.object) Rehome(collider, FindOwner(*collider.collider));
    const Transform& transform = collider.collider->GetTransform();
    if (transform.Version() == collider.syncedVersion) continue;
    collider.syncedVersion = transform.Version();
    Rehome(collider, FindOwner(*collider.collider));
    if (transform.LossyScale() != collider.builtScale) {
      Reshape(collider);
      continue;
    }
    Place(collider);
    if (collider.trigger) continue;
    if (!collider.body) {
      scene_->Place(collider);
    } else if (&collider.collider->GetGameObject() != &collider.body->rigidbody->GetGameObject()) {
      // A part below its body's object may have moved against the body.
      const btTransform relative = ObjectPose(collider.body->rigidbody->GetTransform()).inverse() * collider.worldPose;
      if (!SamePose(relative, collider.bodyPose)) MarkDirty(collider.body);
    }
  }
  RebuildDirtyBodies();
  for (auto& owned : bodies_) {
    BodyRecord& body = *owned;
    const Transform& transform = body.rigidbody->GetTransform();
    if (transform.Version() != body.syncedVersion) {
      body.syncedVersion = transform.Version();
      const int depth = Depth(transform);
      writeOrderStale_ = writeOrderStale_ || depth != body.depth;
      body.depth = depth;
      Teleport(*scene_, body, ObjectPose(transform));
    }
    if (applyMoves && body.hasMove) {
      const btTransform target = ToBullet(body.movePosition, body.moveRotation);
      if (body.rigidbody->IsKinematic()) {
        body.body->setWorldTransform(target * body.offset);  // Bullet sweeps it there
      } else {
        Teleport(*scene_, body, target);
      }
    }
  }
}

void PhysicsWorld::SyncOutbound() {
  if (writeOrderStale_) {
    writeOrder_.clear();
    for (auto& body : bodies_) writeOrder_.push_back(body.get());
    std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                     [](const BodyRecord* a, const BodyRecord* b) { return a->depth < b->depth; });
    writeOrderStale_ = false;
  }
  // Parents first, so a child body ends where it was simulated, not where its parent carried it.
  for (BodyRecord* body : writeOrder_) {
    Transform& transform = body->rigidbody->GetTransform();
    const bool dynamic = !body->rigidbody->IsKinematic();
    if (body->hasMove || (dynamic && (body->body->isActive() || transform.Version() != body->syncedVersion))) {
      const btTransform pose = body->body->getWorldTransform() * body->offset.inverse();
      transform.SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
      body->syncedVersion = transform.Version();
    }
    body->hasMove = false;
  }
  for (auto& owned : colliders_) {
    ColliderRecord& collider = *owned;
    const uint64_t version = collider.collider->GetTransform().Version();
    if (version == collider.syncedVersion) continue;
    collider.syncedVersion = version;  // carried by a body: nothing to push next step
    Place(collider);
  }
}

// Events ------------------------------------------------------------------

void PhysicsWorld::CollectTriggerEvents() {
  current_.clear();
  triggerPass_->Run(colliders_, layers_, ignores_, current_);
  triggerPairs_->Update(current_, entered_, left_);
  auto add = [this](PhysicsEvent::Kind kind, uint64_t key) {
    auto first = bySerial_.find(FirstOf(key));
    auto second = bySerial_.find(SecondOf(key));
    if (first == bySerial_.end() || second == bySerial_.end()) return;  // one side left the world
    events_.emplace_back(kind, first->second->collider, second->second->collider);
  };
  for (uint64_t key : left_) add(PhysicsEvent::Kind::TriggerExit, key);
  for (uint64_t key : entered_) add(PhysicsEvent::Kind::TriggerEnter, key);
}

void PhysicsWorld::CollectContactEvents() {
  contactPass_->Run(scene_->Dispatcher());
  contactPass_->Keys(current_);
  contactPairs_->Update(current_, entered_, left_);
  for (uint64_t key : left_) {
    auto first = bySerial_.find(FirstOf(key));
    auto second = bySerial_.find(SecondOf(key));
    if (first == bySerial_.end() || second == bySerial_.end()) continue;
    PhysicsEvent event(PhysicsEvent::Kind::CollisionExit, first->second->collider, second->second->collider);
    const ColliderRecord* a = first->second;
    const ColliderRecord* b = second->second;
    const Vec3 va = a->body ? FromBullet(a->body->body->getLinearVelocity()) : Vec3(0);
    const Vec3 vb = b->body ? FromBullet(b->body->body->getLinearVelocity()) : Vec3(0);
    event.relativeVelocity = va - vb;
    events_.push_back(std::move(event));
  }
  for (uint64_t key : entered_) {
    const ContactPair* pair = contactPass_->Find(key);
    const ColliderRecord* a = bySerial_.at(FirstOf(key));
    const ColliderRecord* b = bySerial_.at(SecondOf(key));
    PhysicsEvent event(PhysicsEvent::Kind::CollisionEnter, a->collider, b->collider);
    const btPersistentManifold& manifold = *pair->manifold;
    // Bullet's normal points from its second body towards its first.
    const float sign = pair->lowerIsFirst ? 1.0f : -1.0f;
    btVector3 impulse(0, 0, 0);
    for (int p = 0; p < manifold.getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold.getContactPoint(p);
      const Vec3 normal = FromBullet(point.m_normalWorldOnB) * sign;
      const Vec3 position = FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
      event.points.push_back({position, normal, point.getDistance()});
      impulse += point.m_normalWorldOnB * point.getAppliedImpulse();
    }
    event.impulseOnFirst = FromBullet(impulse) * sign;
    event.relativeVelocity = VelocityBeforeStep(*a) - VelocityBeforeStep(*b);
    events_.push_back(std::move(event));
  }
}

bool PhysicsWorld::InWorld(const Collider* collider) const { return collider && collider->record_; }

void PhysicsWorld::Deliver() {
  const std::vector<PhysicsEvent> events = std::move(events_);
  events_.clear();
  for (const PhysicsEvent& event : events) {
    if (event.kind == PhysicsEvent::Kind::JointBreak) {
      if (Joint* joint = event.joint.Get()) joint->OnBreak.Invoke(*joint);
      continue;
    }
    DeliverSide(event, true);
    DeliverSide(event, false);
  }
}

void PhysicsWorld::DeliverSide(const PhysicsEvent& event, bool first) {
  const Ref<Collider>& selfRef = first ? event.first : event.second;
  const Ref<Collider>& otherRef = first ? event.second : event.first;
  Collider* self = selfRef.Get();
  Collider* other = otherRef.Get();
  if (!InWorld(self) || !InWorld(other)) return;
  const bool trigger = event.kind == PhysicsEvent::Kind::TriggerEnter || event.kind == PhysicsEvent::Kind::TriggerExit;

  // Who hears it, fixed before any call so a callback cannot redirect it.
  std::vector<Ref<GameObject>> receivers;
  Rigidbody* body = self->AttachedRigidbody();
  if (self->IsTrigger()) {
    receivers.push_back(&self->GetGameObject());
    if (body && &body->GetGameObject() != &self->GetGameObject()) receivers.push_back(&body->GetGameObject());
  } else {
    receivers.push_back(body ? &body->GetGameObject() : &self->GetGameObject());
  }

  for (const Ref<GameObject>& receiverRef : receivers) {
    GameObject* receiver = receiverRef.Get();
    if (!receiver || !receiver->ActiveInHierarchy()) continue;
    std::vector<Ref<Behaviour>> behaviours;
    for (Behaviour* behaviour : receiver->GetComponents<Behaviour>()) behaviours.push_back(behaviour);
    for (const Ref<Behaviour>& behaviourRef : behaviours) {
      self = selfRef.Get();
      other = otherRef.Get();
      Behaviour* behaviour = behaviourRef.Get();
      if (!InWorld(self) || !InWorld(other) || !behaviour || !receiver->ActiveInHierarchy()) continue;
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
      const float sign = first ? 1.0f : -1.0f;
      collision.relativeVelocity = event.relativeVelocity * sign;
      collision.impulse = event.impulseOnFirst * sign;
      for (const PhysicsEvent::Point& point : event.points) {
        collision.contacts.push_back({point.position, point.normalTowardsFirst * sign, point.separation, self, other});
      }
      if (event.kind == PhysicsEvent::Kind::CollisionEnter) {
        behaviour->OnCollisionEnter(collision);
      } else {
        behaviour->OnCollisionExit(collision);
      }
    }
  }
}

// Queries -----------------------------------------------------------------

void PhysicsWorld::FlushTriggerPoses() {
  for (uint32_t serial : staleTriggerPoses_) {
    auto it = bySerial_.find(serial);
    if (it != bySerial_.end() && it->second->queryPoseStale) scene_->Place(*it->second);
  }
  staleTriggerPoses_.clear();
}

std::vector<RaycastHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                              LayerMask layerMask, QueryTriggerInteraction triggers, bool all) {
  FlushTriggerPoses();
  CastQuery query(*scene_, layerMask, triggers == QueryTriggerInteraction::UseGlobal
                                          ? queriesHitTriggers_
                                          : triggers == QueryTriggerInteraction::Collide);
  return query.Ray(origin, direction, maxDistance, all);
}

bool PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                              float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers) {
  FlushTriggerPoses();
  CastQuery query(*scene_, layerMask, triggers == QueryTriggerInteraction::UseGlobal
                                          ? queriesHitTriggers_
                                          : triggers == QueryTriggerInteraction::Collide);
  return query.Sphere(origin, radius, direction, maxDistance, hit);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, LayerMask layerMask,
                                                   QueryTriggerInteraction triggers) {
  FlushTriggerPoses();
  CastQuery query(*scene_, layerMask, triggers == QueryTriggerInteraction::UseGlobal
                                          ? queriesHitTriggers_
                                          : triggers == QueryTriggerInteraction::Collide);
  return query.Overlap(center, radius);
}

}  // namespace engine
