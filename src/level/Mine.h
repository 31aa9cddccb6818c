#pragma once
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Prefab.h"

/// Kills the first crowd character that steps on it, then swells into a blast
/// that removes the bomb. The blast itself harms no one.
class Mine : public engine::Behaviour {
 public:
  bool isIdling = true;
  engine::Ref<engine::GameObject> bombRoot;
  engine::Ref<engine::Transform> mine;
  engine::Ref<engine::MeshRenderer> mineMesh;
  engine::Prefab BoomVFX;
  float multiplayerRadius = 0;
  float explodingSpeed = 0;

  void Fields(engine::FieldVisitor& f) override {
    f("isIdling", isIdling)("bombRoot", bombRoot)("mine", mine)("mineMesh", mineMesh)("BoomVFX", BoomVFX);
    f("multiplayerRadius", multiplayerRadius)("explodingSpeed", explodingSpeed);
  }

 protected:
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine ExplodingC();
};
