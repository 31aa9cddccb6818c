/*
 * Ties joints to Bullet constraints through one record per joint, and the record can outlive
 * several constraints. Add only registers the joint; TakeHold builds a constraint once the bodies
 * have records, and Release drops it so that a later TakeHold builds another from the poses of
 * that moment. While a constraint exists, its bodies' records list the joint, which is how a
 * departing body finds what to release. A step needs the order TakeHold, ClearFeedback,
 * simulation, Poll.
 */
#include "engine/physics/JointSet.h"

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <algorithm>

#include "engine/object/World.h"
#include "engine/physics/BodyRecord.h"
#include "engine/physics/Joint.h"
#include "engine/physics/JointBuilder.h"
#include "engine/physics/JointRecord.h"
#include "engine/physics/RecordList.h"

namespace engine {

JointSet::JointSet(btDiscreteDynamicsWorld& dynamics) : dynamics_(dynamics) {}

JointSet::~JointSet() {
  for (auto& record : joints_) {
    Release(*record);
    record->joint->record_ = nullptr;
  }
}

void JointSet::Add(Joint& joint) {
  if (joint.record_) return;
  auto owned = std::make_unique<JointRecord>();
  owned->joint = &joint;
  owned->index = joints_.size();
  joint.record_ = owned.get();
  joints_.push_back(std::move(owned));
}

void JointSet::Remove(Joint& joint) {
  JointRecord* record = joint.record_;
  if (!record) return;
  joint.record_ = nullptr;
  Release(*record);
  EraseRecord(joints_, *record);
}

void JointSet::Release(Joint& joint) {
  if (joint.record_) Release(*joint.record_);
}

void JointSet::ReleaseAll(BodyRecord& body) {
  // A copy, because each Release erases its joint from body.joints and would upset a loop over the
  // original.
  const std::vector<JointRecord*> joints = body.joints;
  for (JointRecord* joint : joints) Release(*joint);
}

void JointSet::Release(JointRecord& record) {
  if (!record.constraint) return;
  // Bullet's world keeps a bare pointer to the constraint, so it has to come out before reset()
  // frees it.
  if (record.inDynamics) dynamics_.removeConstraint(record.constraint.get());
  record.inDynamics = false;
  record.constraint.reset();
  for (BodyRecord* body : {record.body, record.connected}) {
    if (body) std::erase(body->joints, &record);
  }
  record.body = nullptr;
  record.connected = nullptr;
}

void JointSet::Place(JointRecord& record) {
  // A constraint whose bodies all lie in the inert world holds nothing, yet
  // Bullet looks through every constraint of the world for each island it
  // solves: a parted crowd is a thousand islands, a hundred enemies' bones
  // fourteen hundred constraints.
  const bool acts = !record.body->inInertWorld || (record.connected && !record.connected->inInertWorld);
  if (acts == record.inDynamics) return;
  if (acts) {
    // The true turns off collisions between the two linked bodies.
    dynamics_.addConstraint(record.constraint.get(), true);
  } else {
    dynamics_.removeConstraint(record.constraint.get());
  }
  record.inDynamics = acts;
}

void JointSet::TakeHold() {
  for (auto& owned : joints_) {
    JointRecord& record = *owned;
    if (record.constraint) Place(record);
    // A broken joint's component lives on until the end of the frame; without this test another
    // step in that frame would build it again.
    if (record.constraint || record.broken) continue;
    const Joint& joint = *record.joint;
    const Rigidbody* own = joint.GetComponent<Rigidbody>();
    const Rigidbody* connected = joint.ConnectedBody();
    if (!own || !own->record_ || (connected && !connected->record_) || connected == own) continue;
    record.body = own->record_;
    record.connected = connected ? connected->record_ : nullptr;
    btRigidBody& other = record.connected ? *record.connected->body : btTypedConstraint::getFixedBody();
    record.constraint = MakeConstraint(joint, *record.body->body, other, record.anchorInBody);
    // Bullet reports applied forces only to a constraint that has a feedback struct, and breaking
    // depends on them.
    record.constraint->setJointFeedback(&record.feedback);
    Place(record);
    record.body->joints.push_back(&record);
    if (record.connected) record.connected->joints.push_back(&record);
    // A sleeping body would not respond to its new constraint.
    record.body->body->activate(true);
  }
}

// Bullet rewrites feedback only for constraints it solves, so one in a sleeping island would
// otherwise show Poll an old load.
void JointSet::ClearFeedback() {
  for (auto& record : joints_) {
    btJointFeedback& feedback = record->feedback;
    feedback.m_appliedForceBodyA.setZero();
    feedback.m_appliedForceBodyB.setZero();
    feedback.m_appliedTorqueBodyA.setZero();
    feedback.m_appliedTorqueBodyB.setZero();
  }
}

void JointSet::Poll(World& world, std::vector<PhysicsEvent>& events) {
  for (auto& owned : joints_) {
    JointRecord& record = *owned;
    if (!record.constraint || !ShouldBreak(record)) continue;
    // This clears the constraint but keeps the record, so joints_ does not change under the loop.
    Release(record);
    record.broken = true;
    PhysicsEvent event(PhysicsEvent::Kind::JointBreak);
    event.joint = record.joint;
    events.push_back(std::move(event));
    world.Destroy(record.joint);
  }
}

}  // namespace engine
