#include "engine/physics/TransformSync.h"

#include <algorithm>

#include "engine/jobs/JobSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/BodyRecord.h"
#include "engine/physics/BodyRegistry.h"
#include "engine/physics/BodySettings.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SamePose.h"

namespace engine {

namespace {

constexpr size_t kBodiesPerChunk = 64;
constexpr size_t kRecordsPerChunk = 256;

int Depth(const Transform& transform) {
  int depth = 0;
  for (const Transform* node = transform.Parent(); node; node = node->Parent()) ++depth;
  return depth;
}

// Touches the body alone; its bounds are brought up to date by the caller.
void Teleport(BodyRecord& body, const btTransform& objectPose) {
  const btTransform pose = objectPose * body.offset;
  body.body->setWorldTransform(pose);
  body.body->setInterpolationWorldTransform(pose);
  if (!body.rigidbody->IsKinematic()) body.body->activate(true);
}

}  // namespace

void TransformSync::FindMoved(uint64_t parenting) {
  const auto& colliders = registry_.Colliders();
  const auto& bodies = registry_.Bodies();
  colliderLooks_.assign(colliders.size(), 0);
  colliderPlaced_.assign(colliders.size(), 0);
  colliderVersions_.resize(colliders.size());
  bodyMoved_.assign(bodies.size(), 0);
  bodyVersions_.resize(bodies.size());
  JobSystem& jobs = JobSystem::Shared();
  jobs.ParallelFor(colliders.size(), kRecordsPerChunk, [&](size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) {
      const ColliderRecord& collider = *colliders[i];
      colliderVersions_[i] = collider.collider->GetTransform().Version();
      colliderLooks_[i] = collider.collider->GetGameObject().Layer() != collider.objectLayer ||
                          (!collider.trigger && !collider.body && !collider.object) ||
                          colliderVersions_[i] != collider.syncedVersion;
    }
  });
  jobs.ParallelFor(bodies.size(), kRecordsPerChunk, [&](size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) {
      bodyVersions_[i] = bodies[i]->rigidbody->GetTransform().Version();
      bodyMoved_[i] = bodyVersions_[i] != bodies[i]->syncedVersion;
    }
  });
  placements_.clear();
  for (size_t i = 0; i < colliders.size(); ++i) {
    if (colliderLooks_[i]) placements_.push_back(&colliders[i]->collider->GetTransform());
  }
  for (size_t i = 0; i < bodies.size(); ++i) {
    if (bodyMoved_[i] && !PlacedWithItsCollider(*bodies[i]))
      placements_.push_back(&bodies[i]->rigidbody->GetTransform());
  }
  Transform::RefreshPlacements(placements_);
  // The poses of colliders that only moved, side by side: a pose depends on
  // nothing the pass changes but the shape a new scale or owner brings.
  jobs.ParallelFor(colliders.size(), kRecordsPerChunk, [&](size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) {
      ColliderRecord& collider = *colliders[i];
      if (!colliderLooks_[i] || colliderVersions_[i] == collider.syncedVersion || collider.ownerFoundAt != parenting ||
          collider.collider->GetTransform().LossyScale() != collider.builtScale) {
        continue;
      }
      BodyRegistry::PlacePose(collider);
      colliderPlaced_[i] = 1;
    }
  });
}

bool TransformSync::PlacedWithItsCollider(const BodyRecord& body) const {
  if (body.solids.empty()) return false;
  const ColliderRecord& solid = *body.solids.front();
  return colliderLooks_[solid.index] && &solid.collider->GetTransform() == &body.rigidbody->GetTransform();
}

void TransformSync::PushCollider(size_t index, uint64_t parenting) {
  ColliderRecord& collider = *registry_.Colliders()[index];
  if (colliderVersions_[index] == collider.syncedVersion) return;
  collider.syncedVersion = colliderVersions_[index];
  if (!colliderPlaced_[index]) {
    // Bodies coming and going rehome their colliders themselves; only a new parent can change the owner here.
    if (collider.ownerFoundAt != parenting) {
      collider.ownerFoundAt = parenting;
      registry_.Rehome(collider, registry_.FindOwner(*collider.collider));
    }
    if (collider.collider->GetTransform().LossyScale() != collider.builtScale) {
      registry_.Reshape(collider);
      return;
    }
    BodyRegistry::PlacePose(collider);
  }
  registry_.NotePlaced(collider);
  if (collider.trigger) return;
  if (!collider.body) {
    scene_.Place(collider);
  } else if (&collider.collider->GetGameObject() != &collider.body->rigidbody->GetGameObject()) {
    // A part below its body's object may have moved against the body.
    const btTransform relative = ObjectPose(collider.body->rigidbody->GetTransform()).inverse() * collider.worldPose;
    if (!SamePose(relative, collider.bodyPose)) registry_.MarkDirty(collider.body);
  }
}

void TransformSync::PushMoved(bool applyMoves) {
  registry_.RebuildDirtyBodies();
  const uint64_t parenting = registry_.GetWorld().ParentingVersion();
  // Nothing below writes a transform, a collider's layer or its version, so
  // what is found here holds for the whole pass.
  FindMoved(parenting);
  const auto& colliders = registry_.Colliders();
  for (size_t i = 0; i < colliders.size(); ++i) {
    if (!colliderLooks_[i]) continue;
    ColliderRecord& collider = *colliders[i];
    const GameObject& object = collider.collider->GetGameObject();
    if (object.Layer() != collider.objectLayer) {
      collider.objectLayer = object.Layer();
      collider.layer = BodyRegistry::PhysicsLayer(object);
      registry_.NoteStaticsChanged();
      if (collider.body && !collider.trigger) {
        registry_.MarkDirty(collider.body);
      } else {
        scene_.Refilter(collider);
      }
    }
    if (!collider.trigger && !collider.body && !collider.object) {
      registry_.Rehome(collider, registry_.FindOwner(*collider.collider));  // let go by a body that left
    }
    PushCollider(i, parenting);
  }
  registry_.RebuildDirtyBodies();
  const auto& bodies = registry_.Bodies();
  // Each moved body takes its transform's pose on its own; only the bounds,
  // which Bullet's trees order, go one after the other below.
  depthMoved_.assign(bodies.size(), 0);
  JobSystem::Shared().ParallelFor(bodies.size(), kBodiesPerChunk, [&](size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) {
      if (!bodyMoved_[i]) continue;
      BodyRecord& body = *bodies[i];
      const Transform& transform = body.rigidbody->GetTransform();
      body.syncedVersion = bodyVersions_[i];
      const int depth = Depth(transform);
      depthMoved_[i] = depth != body.depth;
      body.depth = depth;
      Teleport(body, ObjectPose(transform));
    }
  });
  for (size_t i = 0; i < bodies.size(); ++i) {
    BodyRecord& body = *bodies[i];
    if (bodyMoved_[i]) {
      depthChanged_ = depthChanged_ || depthMoved_[i];
      scene_.UpdateBounds(body);
    }
    if (applyMoves && body.hasMove) {
      const btTransform target = ToBullet(body.movePosition, body.moveRotation);
      if (body.rigidbody->IsKinematic()) {
        body.body->setWorldTransform(target * body.offset);  // Bullet sweeps it there
        if (body.inert) scene_.UpdateBounds(body);           // or nothing does
      } else {
        Teleport(body, target);
        scene_.UpdateBounds(body);
      }
    }
  }
}

void TransformSync::Reorder() {
  writeOrder_.clear();
  for (const auto& body : registry_.Bodies()) writeOrder_.push_back(body.get());
  std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                   [](const BodyRecord* a, const BodyRecord* b) { return a->depth < b->depth; });
  orderedVersion_ = registry_.BodiesVersion();
  depthChanged_ = false;
  levels_.clear();
  std::vector<const Transform*> transforms;
  for (size_t begin = 0, end = 0; begin < writeOrder_.size(); begin = end) {
    transforms.clear();
    for (end = begin; end < writeOrder_.size() && writeOrder_[end]->depth == writeOrder_[begin]->depth; ++end) {
      transforms.push_back(&writeOrder_[end]->rigidbody->GetTransform());
    }
    std::sort(transforms.begin(), transforms.end());
    levels_.push_back({begin, end, std::adjacent_find(transforms.begin(), transforms.end()) != transforms.end()});
  }
}

bool TransformSync::MayWrite(const BodyRecord& body) { return body.hasMove || !body.rigidbody->IsKinematic(); }

bool TransformSync::Pull(BodyRecord& body) {
  if (!MayWrite(body)) return false;
  Transform& transform = body.rigidbody->GetTransform();
  const bool movedByParent = transform.Version() != body.syncedVersion;
  const bool write = body.hasMove || body.body->isActive() || movedByParent;
  body.hasMove = false;
  if (!write) return false;
  const btTransform pose = body.body->getWorldTransform() * body.offset.inverse();
  transform.SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
  body.syncedVersion = transform.Version();
  // Its colliders were carried along: nothing to push for them next step.
  for (const auto* list : {&body.solids, &body.triggers}) {
    for (ColliderRecord* collider : *list) {
      collider->syncedVersion = collider->collider->GetTransform().Version();
      BodyRegistry::PlacePose(*collider);
    }
  }
  return true;
}

void TransformSync::PullSimulated() {
  if (depthChanged_ || orderedVersion_ != registry_.BodiesVersion()) Reorder();
  written_.assign(writeOrder_.size(), 0);
  const auto pull = [this](size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) written_[i] = Pull(*writeOrder_[i]);
  };
  // Parents first, so a child body ends where it was simulated, not where its
  // parent carried it. The bodies of one depth write their own transforms and
  // what lies below them, side by side, once the placements above them are
  // brought up to date here, so that the jobs only read those.
  for (const Level& level : levels_) {
    for (size_t i = level.begin; i < level.end; ++i) {
      if (!MayWrite(*writeOrder_[i])) continue;
      if (const Transform* parent = writeOrder_[i]->rigidbody->GetTransform().Parent()) parent->LocalToWorld();
    }
    if (level.sharesObjects) {
      pull(level.begin, level.end);
      continue;
    }
    JobSystem::Shared().ParallelFor(level.end - level.begin, kBodiesPerChunk,
                                    [&](size_t begin, size_t end) { pull(level.begin + begin, level.begin + end); });
  }
  for (size_t i = 0; i < writeOrder_.size(); ++i) {
    if (!written_[i]) continue;
    for (const auto* list : {&writeOrder_[i]->solids, &writeOrder_[i]->triggers}) {
      for (ColliderRecord* collider : *list) registry_.NotePlaced(*collider);
    }
  }
}

}  // namespace engine
