/*
 * Runs each delayed callback as a coroutine. The public methods choose the kind of wait, Execute
 * starts WaitThen on this component, and the returned handle is what StopExecuter takes to cancel
 * it.
 */
#include "core/DelayManager.h"

#include "engine/object/ComponentRegistry.h"

THRONG_COMPONENT(DelayManager, DelayManager);

using engine::RoutineWait;

// Both parameters are taken by value so that they live in the coroutine's frame, which outlasts
// the caller's arguments. An empty callback still waits, then does nothing.
engine::Routine DelayManager::WaitThen(RoutineWait wait, Callback callback) {
  co_await engine::detail::WaitAwaiter{wait};
  if (callback) callback();
}

engine::RoutineHandle DelayManager::Execute(RoutineWait wait, Callback callback) {
  return StartRoutine(WaitThen(wait, std::move(callback)));
}

engine::RoutineHandle DelayManager::ExecuteInOneFrame(Callback callback) {
  return Execute({RoutineWait::Kind::NextFrame, 0}, std::move(callback));
}

engine::RoutineHandle DelayManager::ExecuteInEndOnFrame(Callback callback) {
  return Execute({RoutineWait::Kind::EndOfFrame, 0}, std::move(callback));
}

engine::RoutineHandle DelayManager::ExecuteInTime(float timeDelay, Callback callback) {
  return Execute({RoutineWait::Kind::GameSeconds, timeDelay}, std::move(callback));
}

engine::RoutineHandle DelayManager::ExecuteInTimeUnscaled(float timeDelay, Callback callback) {
  return Execute({RoutineWait::Kind::RealSeconds, timeDelay}, std::move(callback));
}

void DelayManager::StopExecuter(engine::RoutineHandle handle) { StopRoutine(handle); }

void DelayManager::ExecuteRoutine(engine::Routine routine) { StartRoutine(std::move(routine)); }
