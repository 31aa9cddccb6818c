/*
 * Forwards routine calls to the world of the owning object, and lets the base hooks record that a
 * type lacks them. All but the four physics hooks go through GetGameObject, so the behaviour must
 * already be attached to an object.
 */
#include "engine/object/Behaviour.h"

#include "engine/object/GameObject.h"
#include "engine/object/World.h"

namespace engine {

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  return GetGameObject().GetWorld().StartRoutine(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) { GetGameObject().GetWorld().StopRoutine(handle, this); }

void Behaviour::Update() { GetGameObject().GetWorld().DropHook(*this, kUpdateHook); }
void Behaviour::FixedUpdate() { GetGameObject().GetWorld().DropHook(*this, kFixedUpdateHook); }
void Behaviour::LateUpdate() { GetGameObject().GetWorld().DropHook(*this, kLateUpdateHook); }

// Physics hooks only set a bit on this instance, whereas the frame hooks above go through the
// world.
void Behaviour::OnTriggerEnter(Collider&) { missingHooks_ |= kTriggerEnterHook; }
void Behaviour::OnTriggerExit(Collider&) { missingHooks_ |= kTriggerExitHook; }
void Behaviour::OnCollisionEnter(const Collision&) { missingHooks_ |= kCollisionEnterHook; }
void Behaviour::OnCollisionExit(const Collision&) { missingHooks_ |= kCollisionExitHook; }

void Behaviour::StopAllRoutines() { GetGameObject().GetWorld().StopAllRoutines(*this); }

}  // namespace engine
