#pragma once
// The joints in the world and their Bullet constraints (engine/physics only).
#include <memory>
#include <vector>

#include "engine/physics/PhysicsEvent.h"

class btDiscreteDynamicsWorld;

namespace engine {

class Joint;
class World;
struct BodyRecord;
struct JointRecord;

class JointSet {
 public:
  explicit JointSet(btDiscreteDynamicsWorld& dynamics);
  ~JointSet();
  JointSet(const JointSet&) = delete;
  JointSet& operator=(const JointSet&) = delete;

  void Add(Joint& joint);
  void Remove(Joint& joint);
  /// Lets go of the constraint; the joint takes hold anew at the next step.
  void Release(Joint& joint);
  /// Lets go of every constraint on the body (it left the world or changed its frame).
  void ReleaseAll(BodyRecord& body);

  /// Builds the constraints of joints whose bodies are both in the world, and
  /// puts each in the step while one of its bodies is in it.
  void TakeHold();
  void ClearFeedback();
  /// Breaks the joints whose limits the last step reached: each raises an event and is destroyed.
  void Poll(World& world, std::vector<PhysicsEvent>& events);

 private:
  void Release(JointRecord& record);
  /// Puts the constraint in the dynamics world, or takes it out, as its bodies lie.
  void Place(JointRecord& record);

  btDiscreteDynamicsWorld& dynamics_;
  std::vector<std::unique_ptr<JointRecord>> joints_;
};

}  // namespace engine
