/*
 * Registers the joint with PhysicsWorld while it is enabled and asks for a rebuild when its
 * connected body or anchor changes. Break limits need none, being read from the joint at each
 * check.
 */
#include "engine/physics/Joint.h"

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* Joint::ConnectedBody() const { return connectedBody_.Get(); }

void Joint::SetConnectedBody(Rigidbody* body) {
  connectedBody_ = body;
  Rebuild();
}

void Joint::SetAnchor(const Vec3& anchor) {
  anchor_ = anchor;
  Rebuild();
}

void Joint::Awake() {
  if (!GetComponent<Rigidbody>()) GetGameObject().AddComponent<Rigidbody>();
}

void Joint::OnEnable() { GetGameObject().GetWorld().GetSystem<PhysicsWorld>().AddJoint(*this); }

void Joint::OnDisable() {
  if (auto* physics = GetGameObject().GetWorld().FindSystem<PhysicsWorld>()) physics->RemoveJoint(*this);
}

// Does nothing while the joint has no record to rebuild.
void Joint::Rebuild() {
  if (record_) GetGameObject().GetWorld().GetSystem<PhysicsWorld>().RebuildJoint(*this);
}

}  // namespace engine
