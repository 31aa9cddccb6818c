#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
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

  Behaviour* AsBehaviour() final { return this; }

  /// Keeps the subscription until this behaviour is next disabled (right after
  /// its OnDisable) or destroyed: subscribe in OnEnable, and nothing is left to undo.
  void WhileEnabled(Subscription subscription) { enabledSubscriptions_.push_back(std::move(subscription)); }

 protected:
  friend class World;
  friend class PhysicsWorld;

  // The base versions of the three frame hooks tell the world that this type
  // has no such hook, so later passes skip it. Overrides never call them.
  virtual void Start() {}
  virtual void Update();
  virtual void FixedUpdate();
  virtual void LateUpdate();

  // Delivered even while the behaviour is disabled, never on inactive objects.
  // The base versions likewise tell the physics to skip this behaviour for
  // that kind of event from then on.
  virtual void OnTriggerEnter(Collider&);
  virtual void OnTriggerExit(Collider&);
  virtual void OnCollisionEnter(const Collision&);
  virtual void OnCollisionExit(const Collision&);

 private:
  friend class HookList;
  static constexpr uint32_t kNoSlot = UINT32_MAX;
  static constexpr uint32_t kJoining = UINT32_MAX - 1;
  enum Hooks : uint8_t {
    kUpdateHook = 1,
    kFixedUpdateHook = 2,
    kLateUpdateHook = 4,
    kTriggerEnterHook = 8,
    kTriggerExitHook = 16,
    kCollisionEnterHook = 32,
    kCollisionExitHook = 64,
  };

  std::vector<Subscription> enabledSubscriptions_;
  bool started_ = false;
  uint8_t missingHooks_ = 0;  // hooks found to be the empty base ones
  uint64_t awakeOrder_ = 0;
  uint32_t hookSlots_[4] = {kNoSlot, kNoSlot, kNoSlot, kNoSlot};  // positions in the world's hook lists
};

}  // namespace engine
