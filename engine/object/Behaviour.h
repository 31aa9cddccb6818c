#pragma once
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/object/Component.h"

namespace engine {

class Collider;
struct Collision;

/// A component with per-frame hooks, physics callbacks and routines.
class Behaviour : public Component {
 public:
  /// Runs the routine's body at once up to its first wait. Nothing happens on
  /// an object that is not active in the hierarchy.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  /// Calls the method named `method` if this behaviour offers it by that name
  /// (animation events use this); true when it was handled.
  virtual bool HandleMessage(std::string_view method) {
    (void)method;
    return false;
  }

 protected:
  friend class World;
  friend class PhysicsWorld;

  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}

  // Delivered even while the behaviour is disabled, never on inactive objects.
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}

 private:
  bool started_ = false;
  size_t dispatchIndex_ = 0;  // position in the world's per-frame list
};

}  // namespace engine
