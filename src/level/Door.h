#pragma once
#include "engine/anim/Animator.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"

/// A locked door that opens by itself once its collected key is carried close enough.
class Door : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> doorAnimator;
  bool hasKey = false;
  bool isClosed = false;
  engine::Ref<engine::Transform> key;
  float distanceForOpen = 0;
  engine::Ref<engine::GameObject> doorLock;

  void Fields(engine::FieldVisitor& f) override {
    f("doorAnimator", doorAnimator)("hasKey", hasKey)("isClosed", isClosed)("key", key);
    f("distanceForOpen", distanceForOpen)("doorLock", doorLock);
  }

 protected:
  void Awake() override;
  void Update() override;
};
