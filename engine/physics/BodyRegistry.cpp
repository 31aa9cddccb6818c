/*
 * Owns a record for each registered collider and rigidbody and keeps Bullet's objects in line with
 * them. A solid collider belongs to the nearest registered body at or above it and becomes part of
 * that body's shape; with no such body it stands in the scene as a static. Triggers have their own
 * scene object, and a body merely lists them. Changes to a body's solids only mark it dirty, and
 * RebuildDirtyBodies later swaps its shape, so a collider's shape must not be freed before that
 * rebuild has run. Components point back at their records through record_, which is null while
 * they are not registered.
 */
#include "engine/physics/BodyRegistry.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/BodyRecord.h"
#include "engine/physics/BodySettings.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/BulletShapes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/IgnoredPairs.h"
#include "engine/physics/JointSet.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/RecordList.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SamePose.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// Bullet's defaults put slow bodies to sleep too eagerly for a walking crowd.
constexpr float kSleepLinear = 0.05f;
// Bullet's own defaults are 0.8 linear and 1.0 angular; a body has to stay below both thresholds
// to fall asleep.
constexpr float kSleepAngular = 0.05f;

// Counts the ancestors: 0 for a root object, 2 for a grandchild.
int Depth(const Transform& transform) {
  int depth = 0;
  for (const Transform* node = transform.Parent(); node; node = node->Parent()) ++depth;
  return depth;
}

}  // namespace

BodyRegistry::BodyRegistry(World& world, BulletScene& scene, const LayerMatrix& layers, const IgnoredPairs& ignores,
                           JointSet& joints, const Vec3& gravity)
    : world_(world), scene_(scene), layers_(layers), ignores_(ignores), joints_(joints), gravity_(gravity) {}

BodyRegistry::~BodyRegistry() {
  // Components leave before the world ends, joints before their bodies; anything still here just lets go.
  for (auto& collider : colliders_) {
    scene_.RemoveStatic(*collider);
    scene_.RemoveTrigger(*collider);
    // The records die with the registry, so no component may keep a pointer to one.
    collider->collider->record_ = nullptr;
  }
  for (auto& body : bodies_) {
    scene_.RemoveBody(*body);
    body->rigidbody->record_ = nullptr;
  }
}

// Colliders ---------------------------------------------------------------

void BodyRegistry::AddCollider(Collider& collider) {
  if (collider.record_) return;
  auto owned = std::make_unique<ColliderRecord>();
  ColliderRecord& record = *owned;
  record.collider = &collider;
  record.serial = nextSerial_++;
  record.trigger = collider.IsTrigger();
  // The raw layer is kept beside the checked one: an object on layer 40 has objectLayer 40 but
  // layer 0.
  record.objectLayer = collider.GetGameObject().Layer();
  record.layer = PhysicsLayer(collider.GetGameObject());
  record.hasIgnores = ignores_.Names(collider.Id());
  record.index = colliders_.size();
  record.syncedVersion = collider.GetTransform().Version();
  colliders_.push_back(std::move(owned));
  bySerial_[record.serial] = &record;
  collider.record_ = &record;
  record.ownerFoundAt = world_.ParentingVersion();
  ++staticsVersion_;  // also: the list grows
  // The shape comes first, because posing the collider reads the dims and localPose that
  // BuildShape sets.
  BuildShape(record);
  Place(record);
  if (record.trigger) scene_.AddTrigger(record);
  Rehome(record, FindOwner(collider));
}

// Takes the collider out step by step and frees its record last, since each step before still
// reads it. The rebuild covers every body waiting at that moment, not just this collider's.
void BodyRegistry::RemoveCollider(Collider& collider) {
  ColliderRecord* record = collider.record_;
  if (!record) return;
  collider.record_ = nullptr;
  ++staticsVersion_;  // also: the list's order changes
  Detach(*record);
  if (record->trigger) scene_.RemoveTrigger(*record);
  RebuildDirtyBodies();  // before the shape goes: the body's compound points at it
  bySerial_.erase(record->serial);
  EraseRecord(colliders_, *record);
}

void BodyRegistry::ReshapeCollider(Collider& collider) {
  ColliderRecord* record = collider.record_;
  if (!record) return;
  // Solids and triggers are registered in different ways, so a change of kind goes through a full
  // removal, which still sees the old kind in the record. The collider comes back with a new
  // serial, and lookups of the old one find nothing.
  if (collider.IsTrigger() != record->trigger) {
    RemoveCollider(collider);
    AddCollider(collider);
    return;
  }
  Reshape(*record);
}

// The search starts at the collider's own object. A Rigidbody without a record is passed over, so
// a collider below it goes to the next registered body further up.
BodyRecord* BodyRegistry::FindOwner(const Collider& collider) const {
  for (const Transform* node = &collider.GetTransform(); node; node = node->Parent()) {
    const Rigidbody* body = node->GetGameObject().GetComponent<Rigidbody>();
    if (body && body->record_) return body->record_;
  }
  return nullptr;
}

void BodyRegistry::Rehome(ColliderRecord& collider, BodyRecord* owner) {
  if (collider.trigger) {
    if (collider.body == owner) return;
    ++staticsVersion_;
    if (collider.body) std::erase(collider.body->triggers, &collider);
    collider.body = owner;
    if (owner) owner->triggers.push_back(&collider);
    return;
  }
  // With no owner, a null body alone does not mean the collider is in place: a new collider, or
  // one that RemoveBody has just let go, also has none and must still be added as a static. Having
  // an object tells the two cases apart.
  if (collider.body == owner && (owner || collider.object)) return;
  Detach(collider);
  collider.body = owner;
  if (owner) {
    owner->solids.push_back(&collider);
    MarkDirty(owner);
  } else {
    // Posed afresh, because the collider may have moved with its former body since it was last
    // placed.
    Place(collider);
    scene_.AddStatic(collider);
  }
}

// Undoes what Rehome set up, but leaves a trigger's scene object to the caller. A body that loses
// a solid still points at its shape until it is rebuilt.
void BodyRegistry::Detach(ColliderRecord& collider) {
  if (collider.body) {
    if (collider.trigger) {
      std::erase(collider.body->triggers, &collider);
    } else {
      std::erase(collider.body->solids, &collider);
      MarkDirty(collider.body);
    }
  } else if (!collider.trigger) {
    scene_.RemoveStatic(collider);
  }
  collider.body = nullptr;
  ++staticsVersion_;
}

// Scale is baked into the dims, and builtScale remembers which scale that was. Assigning the new
// shape destroys the one held before, which is why Reshape moves the old one out first.
void BodyRegistry::BuildShape(ColliderRecord& collider) {
  collider.builtScale = collider.collider->GetTransform().LossyScale();
  collider.dims = ScaleShape(collider.collider->Shape(), collider.builtScale);
  collider.shape = MakeBulletShape(collider.dims);
  collider.localPose = btTransform(btQuaternion::getIdentity(), ToBullet(collider.dims.offset));
}

void BodyRegistry::Reshape(ColliderRecord& collider) {
  // The old shape stays alive until nothing in Bullet points at it.
  std::unique_ptr<btConvexShape> old = std::move(collider.shape);
  BuildShape(collider);
  Place(collider);
  if (collider.trigger) {
    scene_.RemoveTrigger(collider);
    scene_.AddTrigger(collider);
  } else if (collider.body) {
    MarkDirty(collider.body);
    // Rebuilt at once instead of at the next step, because the old shape is destroyed when this
    // method returns.
    RebuildDirtyBodies();
  } else {
    scene_.RemoveStatic(collider);
    scene_.AddStatic(collider);
  }
}

void BodyRegistry::PlacePose(ColliderRecord& collider) {
  // The object's pose is applied after the local one, so the offset turns with the object: an
  // object at (5, 0, 0) turned 90 degrees about y carries an offset of (1, 0, 0) to (5, 0, -1).
  collider.worldPose = ObjectPose(collider.collider->GetTransform()) * collider.localPose;
  const btMatrix3x3& basis = collider.worldPose.getBasis();
  // Both sides are read by column: glm builds a matrix from columns, while indexing Bullet's gives
  // rows and would yield the transpose, the inverse rotation.
  const glm::mat3 rotation(FromBullet(basis.getColumn(0)), FromBullet(basis.getColumn(1)),
                           FromBullet(basis.getColumn(2)));
  collider.world = PlaceShape(collider.dims, FromBullet(collider.worldPose.getOrigin()), rotation);
}

void BodyRegistry::NotePlaced(ColliderRecord& collider) {
  // Colliders on a body move with it and leave the statics version alone; statics and triggers
  // without a body raise it.
  if (!collider.body) ++staticsVersion_;
  // The flag keeps a trigger from being queued twice: ten moves before the next flush leave one
  // serial in the list.
  if (collider.trigger && collider.object && !collider.queryPoseStale) {
    collider.queryPoseStale = true;
    staleTriggerPoses_.push_back(collider.serial);
  }
}

void BodyRegistry::AddBody(Rigidbody& rigidbody) {
  if (rigidbody.record_) return;
  auto owned = std::make_unique<BodyRecord>();
  BodyRecord& record = *owned;
  record.rigidbody = &rigidbody;
  record.index = bodies_.size();
  bodies_.push_back(std::move(owned));
  // The mass of 1 and the empty shape only hold the place until RebuildBody sets the real ones.
  // There is no motion state, so poses are written to the body directly.
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &scene_.EmptyShape());
  record.body = std::make_unique<btRigidBody>(info);
  btRigidBody& body = *record.body;
  // Bullet switches this gyroscopic force on by default for every new body.
  body.setFlags(body.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
  body.setSleepingThresholds(kSleepLinear, kSleepAngular);
  const Transform& transform = rigidbody.GetTransform();
  body.setWorldTransform(ObjectPose(transform));
  body.setInterpolationWorldTransform(body.getWorldTransform());
  record.syncedVersion = transform.Version();
  record.depth = Depth(transform);
  ApplyAll(record, world_.Clock().fixedDeltaTime, gravity_);
  // Must be set before the loop below, as FindOwner accepts only bodies that have a record.
  rigidbody.record_ = &record;
  ++bodiesVersion_;
  // Colliders that were static or belonged to a body further up move here; those under a nested
  // registered body stay with it.
  for (Collider* collider : rigidbody.GetGameObject().GetComponentsInChildren<Collider>()) {
    if (collider->record_ && FindOwner(*collider) == &record) Rehome(*collider->record_, &record);
  }
  MarkDirty(&record);  // enters Bullet when built
  if (!rigidbody.IsKinematic()) {
    // Restores the velocity the component holds, which RemoveBody saved there if the body was
    // registered before. The factor removes locked axes: (2, 3, 4) with a factor of (1, 0, 1)
    // becomes (2, 0, 4).
    body.setLinearVelocity(ToBullet(rigidbody.velocity_) * body.getLinearFactor());
    body.setAngularVelocity(ToBullet(rigidbody.angularVelocity_) * body.getAngularFactor());
  }
}

void BodyRegistry::RemoveBody(Rigidbody& rigidbody) {
  BodyRecord* record = rigidbody.record_;
  if (!record) return;
  rigidbody.velocity_ = FromBullet(record->body->getLinearVelocity());
  rigidbody.angularVelocity_ = FromBullet(record->body->getAngularVelocity());
  // Cleared before the colliders look for a new owner, so that FindOwner passes this body over.
  rigidbody.record_ = nullptr;
  joints_.ReleaseAll(*record);
  scene_.RemoveBody(*record);
  // The record is freed below, so the dirty list must not keep its pointer.
  if (record->dirty) std::erase(dirtyBodies_, record);
  ++bodiesVersion_;
  // Its colliders pass to the next body up or become static; those about to leave just let go.
  const std::vector<ColliderRecord*> colliders = [&] {
    std::vector<ColliderRecord*> all = record->solids;
    all.insert(all.end(), record->triggers.begin(), record->triggers.end());
    return all;
  }();
  record->solids.clear();
  record->triggers.clear();
  ++staticsVersion_;
  for (ColliderRecord* collider : colliders) {
    // Cleared first, so that Rehome's Detach does not touch the record being removed or mark it
    // dirty.
    collider->body = nullptr;
    const GameObject& object = collider->collider->GetGameObject();
    // Solids about to leave skip Rehome, which would add them as statics or rebuild another body
    // for nothing.
    if (!collider->trigger && (object.IsDestroying() || !object.ActiveInHierarchy())) continue;
    Rehome(*collider, FindOwner(*collider->collider));
  }
  EraseRecord(bodies_, *record);
}

void BodyRegistry::ChangeBodyType(Rigidbody& rigidbody) {
  BodyRecord* record = rigidbody.record_;
  if (!record) return;
  // A body that has not been built yet is not in the world; it stays out here and enters through
  // its rebuild.
  const bool inWorld = record->body->isInWorld();
  scene_.RemoveBody(*record);
  ApplyAll(*record, world_.Clock().fixedDeltaTime, gravity_);
  UpdateFilter(*record);
  if (inWorld) scene_.AddBody(*record);
}

// Several changes to one body before the next rebuild cost a single rebuild, since the flag admits
// it to the list once.
void BodyRegistry::MarkDirty(BodyRecord* body) {
  if (body->dirty) return;
  body->dirty = true;
  dirtyBodies_.push_back(body);
}

void BodyRegistry::RebuildDirtyBodies() {
  while (!dirtyBodies_.empty()) {
    BodyRecord* body = dirtyBodies_.back();
    dirtyBodies_.pop_back();
    // Cleared before the rebuild, so that a body marked again meanwhile is queued again and not
    // lost.
    body->dirty = false;
    RebuildBody(*body);
  }
}

// Gives the body a shape made from its current solids, while it is out of Bullet's worlds. The old
// compound is held in a local until the end, so the body never points at a freed shape.
void BodyRegistry::RebuildBody(BodyRecord& record) {
  btRigidBody& body = *record.body;
  scene_.RemoveBody(record);
  const btTransform objectPose = ObjectPose(record.rigidbody->GetTransform());
  const btTransform inverse = objectPose.inverse();
  const btTransform oldOffset = record.offset;
  std::unique_ptr<btCompoundShape> oldCompound = std::move(record.compound);
  for (ColliderRecord* solid : record.solids) {
    Place(*solid);
    solid->bodyPose = inverse * solid->worldPose;
  }
  if (record.solids.empty()) {
    record.offset = btTransform::getIdentity();
    body.setCollisionShape(&scene_.EmptyShape());
  } else if (record.solids.size() == 1) {
    // A single collider needs no compound: the body takes on the collider's frame, and offset
    // remembers the shift. With the collider at (0, 1, 0) on an unrotated object at (5, 0, 0), the
    // body sits at (5, 1, 0).
    record.offset = record.solids[0]->bodyPose;
    body.setCollisionShape(record.solids[0]->shape.get());
  } else {
    record.offset = btTransform::getIdentity();
    // The first argument turns off the compound's own bounds tree; the second only reserves room
    // for the children.
    record.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(record.solids.size()));
    for (ColliderRecord* solid : record.solids) record.compound->addChildShape(solid->bodyPose, solid->shape.get());
    body.setCollisionShape(record.compound.get());
  }
  const btTransform pose = objectPose * record.offset;
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
  ApplyMass(record);
  UpdateFilter(record);
  scene_.AddBody(record);
  // For example, a second solid turns an offset of (0, 1, 0) into the identity, which shifts the
  // body's frame.
  if (!SamePose(oldOffset, record.offset)) joints_.ReleaseAll(record);  // their frames moved; they take hold anew
}

void BodyRegistry::RefilterBody(BodyRecord& record) {
  UpdateFilter(record);
  if (!record.body->isInWorld()) return;  // filtered when it enters
  // Bullet takes group and mask when an object is added, so new values need a removal and a fresh
  // add.
  scene_.RemoveBody(record);
  scene_.AddBody(record);
}

void BodyRegistry::UpdateFilter(BodyRecord& record) {
  uint32_t group = 0;
  uint32_t mask = 0;
  bool mixed = false;
  bool ignores = false;
  for (const ColliderRecord* solid : record.solids) {
    // Solids on layers 0 and 3 give a group of 1 | 8 = 9. The shift needs a layer from 0 to 31,
    // which PhysicsLayer ensures.
    group |= 1u << solid->layer;
    mask |= layers_.Row(solid->layer);
    mixed = mixed || solid->layer != record.solids[0]->layer;
    ignores = ignores || solid->hasIgnores;
  }
  record.detects = record.rigidbody->DetectCollisions();
  record.inert = !record.detects && record.rigidbody->IsKinematic();
  if (!record.detects) mask = 0;  // in the dynamics world it pairs with nothing
  // The combined group and mask let through pairs that only one of the solids should make, so
  // mixed layers or ignored pairs need a check per child. A lone solid has nothing to mix.
  const bool filterChildren = record.solids.size() > 1 && (mixed || ignores);
  // Only a change is reported, so repeated calls with the same result do not count the body twice.
  if (filterChildren != record.filterChildren) scene_.CountChildFiltering(filterChildren ? 1 : -1);
  record.filterChildren = filterChildren;
  record.group = group;
  record.mask = mask;
}

void BodyRegistry::NoteIgnores(const Collider& collider, bool hasIgnores) {
  ColliderRecord* record = collider.record_;
  if (!record) return;
  record->hasIgnores = hasIgnores;
  ++staticsVersion_;
  // Re-entering drops the pair, or lets Bullet find it again.
  if (record->trigger) return;
  if (record->body) {
    RefilterBody(*record->body);
  } else {
    scene_.Refilter(*record);
  }
}

// Reaches each solid once, either by itself as a static or through its body; triggers are left as
// they are.
void BodyRegistry::RefilterAll() {
  for (auto& collider : colliders_) {
    if (!collider->trigger && !collider->body) scene_.Refilter(*collider);
  }
  for (auto& body : bodies_) RefilterBody(*body);
}

void BodyRegistry::ApplyGravity(const Vec3& gravity) {
  // The qualifier is needed because this method hides the free function of the same name.
  for (auto& body : bodies_) engine::ApplyGravity(*body, gravity);
}

int BodyRegistry::PhysicsLayer(const GameObject& object) {
  const int layer = object.Layer();
  if (layer >= 0 && layer < LayerMatrix::kLayerCount) return layer;
  Log::Error("physics: object '" + object.Name() + "' is on layer " + std::to_string(layer) +
             ", outside 0 to 31; its colliders use layer 0");
  return 0;
}

// Gives null once the collider has been removed, so a serial may outlive its record where a
// pointer may not.
const ColliderRecord* BodyRegistry::FindSerial(uint32_t serial) const {
  auto it = bySerial_.find(serial);
  return it == bySerial_.end() ? nullptr : it->second;
}

void BodyRegistry::FlushTriggerPoses() {
  for (uint32_t serial : staleTriggerPoses_) {
    auto it = bySerial_.find(serial);
    // The list holds serials because a trigger can be removed while it waits; its serial then
    // finds nothing and is skipped. One whose pose is no longer stale is skipped too.
    if (it != bySerial_.end() && it->second->queryPoseStale) scene_.Place(*it->second);
  }
  staleTriggerPoses_.clear();
}

}  // namespace engine
