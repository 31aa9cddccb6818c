/*
 * Gives physics tests a world they can fill with boxes, balls and bodies, plus a text record of
 * the contacts that follow. A test creates an object with Box or Ball, passes it to Body so that
 * physics moves it and to Listen so that its callbacks are written down, then calls Tick and reads
 * transforms or log. Listeners made through one fixture append to the same vector, so its order is
 * the order in which the callbacks arrived across objects.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/WorldFixture.h"

namespace testing_support {

/// Writes "<object> <event> <other object>" for every physics callback it hears.
class ContactLog : public engine::Behaviour {
 public:
  // While null, notes are dropped but the hooks below still run.
  std::vector<std::string>* log = nullptr;
  std::function<void(engine::Collider&)> onTriggerEnter;
  std::function<void(const engine::Collision&)> onCollisionEnter;
  engine::Collision lastCollision;

 protected:
  void OnTriggerEnter(engine::Collider& other) override {
    // Noted before the hook runs, because a hook may destroy the other object whose name Note
    // reads.
    Note("enter", other);
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerExit(engine::Collider& other) override { Note("exit", other); }
  void OnCollisionEnter(const engine::Collision& collision) override {
    Note("hit", *collision.collider);
    lastCollision = collision;
    if (onCollisionEnter) onCollisionEnter(collision);
  }
  void OnCollisionExit(const engine::Collision& collision) override { Note("part", *collision.collider); }

 private:
  void Note(const char* what, const engine::Collider& other) {
    if (log) log->push_back(GetGameObject().Name() + " " + what + " " + other.GetGameObject().Name());
  }
};

/// A world with helpers to build bodies and colliders; Tick() runs one physics step per frame.
class PhysicsFixture : public WorldFixture {
 protected:
  /// Frames of exactly one fixed step each.
  void Tick(int steps = 1) { Step(steps, 0.02); }

  engine::GameObject* Box(const std::string& name, const engine::Vec3& position, const engine::Vec3& size,
                          bool trigger = false) {
    engine::GameObject* object = Create(name);
    object->GetTransform().SetPosition(position);
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    return object;
  }
  engine::GameObject* Ball(const std::string& name, const engine::Vec3& position, float radius, bool trigger = false) {
    engine::GameObject* object = Create(name);
    object->GetTransform().SetPosition(position);
    auto* sphere = object->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(radius);
    sphere->SetTrigger(trigger);
    return object;
  }
  engine::Rigidbody* Body(engine::GameObject* object, bool kinematic = false, bool gravity = true) {
    auto* body = object->AddComponent<engine::Rigidbody>();
    body->SetKinematic(kinematic);
    body->SetUseGravity(gravity);
    return body;
  }
  // Returns the listener so that a test can set its hooks.
  ContactLog* Listen(engine::GameObject* object) {
    auto* listener = object->AddComponent<ContactLog>();
    listener->log = &log;
    return listener;
  }
  // Centred at -0.5 and 1 high, so the surface lies at y = 0 and a ball of radius 0.5 rests at y =
  // 0.5.
  engine::GameObject* Ground() { return Box("ground", {0, -0.5f, 0}, {40, 1, 40}); }

  // Tick never clears it, so a test that loops over cases has to.
  std::vector<std::string> log;
};

}  // namespace testing_support
