#pragma once
#include <functional>

#include "core/SingletonComponent.h"
#include "engine/core/Routine.h"

/// Runs callbacks later: next frame, at the end of this frame, or after game or
/// real time. It survives scene loads, so waiting callbacks do too; callers
/// keep the handle to cancel what they no longer want.
class DelayManager : public SingletonComponent<DelayManager> {
 public:
  using Callback = std::function<void()>;

  engine::RoutineHandle ExecuteInOneFrame(Callback callback);
  engine::RoutineHandle ExecuteInEndOnFrame(Callback callback);
  engine::RoutineHandle ExecuteInTime(float timeDelay, Callback callback);
  engine::RoutineHandle ExecuteInTimeUnscaled(float timeDelay, Callback callback);
  /// Cancels a request of this service if it is still waiting; no handle does nothing.
  void StopExecuter(engine::RoutineHandle handle);
  /// Runs a routine on this service's object; it cannot be stopped through here.
  void ExecuteRoutine(engine::Routine routine);

 private:
  static engine::Routine WaitThen(engine::RoutineWait wait, Callback callback);
  engine::RoutineHandle Execute(engine::RoutineWait wait, Callback callback);
};
