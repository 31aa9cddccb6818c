#pragma once
#include "engine/math/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/path/EndOfPathInstruction.h"
#include "engine/path/PathCreator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Prefab.h"
#include "level/CannonMode.h"

/// A cannon that fires a bullet towards its aim point every `shootDelay`
/// seconds from the moment it is created, and in Move mode travels its path
/// while its track scrolls.
class Cannon : public engine::Behaviour {
 public:
  CannonMode _cannonMode = CannonMode::Move;
  engine::Ref<engine::MeshRenderer> trackMR;
  engine::Ref<engine::GameObject> cannon;
  engine::Ref<engine::Transform> rurret;
  engine::Prefab shootVFX;
  engine::Prefab bullet;
  engine::Ref<engine::Transform> bulletSpawnTransform;
  engine::Ref<engine::Transform> bulletTargetTransform;
  float bulletSpeed = 0;
  float shootDelay = 0;
  float lifeTime = 0;
  engine::Ref<engine::PathCreator> path;
  engine::EndOfPathInstruction endOfPath = engine::EndOfPathInstruction::Loop;
  float moveSpeed = 1;
  float speedOffset = 0.1f;
  float distanceTravelled = 0;

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void MoveCannon();
  void UpdateTrackOffset();
  void OnPathChanged();
  engine::Routine InstantiateBulletC();
  void Shoot();

  // The path may outlive the cannon: the hold goes with the cannon.
  engine::Subscription pathUpdated_;
};
