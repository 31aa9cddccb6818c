#pragma once
// The routines of one world: started by their owner, resumed when their wait is over, stopped by id.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {

class RoutineScheduler {
 public:
  /// Waits are measured on `time`, the world's clock.
  explicit RoutineScheduler(const TimeState& time) : time_(time) {}
  ~RoutineScheduler() { Clear(); }
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Runs the routine up to its first wait.
  RoutineHandle Start(ObjectId owner, Routine routine);
  /// Stops the routine if it is still running and belongs to `owner` (any owner when none).
  void Stop(RoutineHandle handle, ObjectId owner);
  void StopAll(ObjectId owner);
  bool IsRunning(RoutineHandle handle) const;

  /// Next-frame waits first, then elapsed timed waits.
  void ResumeDue();
  /// Waits for the end of a frame requested before this pass.
  void ResumeEndOfFrame();
  /// Destroys every routine, running or not.
  void Clear();

 private:
  struct Entry {
    uint64_t id;
    Routine::Handle handle;
    ObjectId owner;
    RoutineWait wait;
    double deadline = 0;
    uint64_t frameRequested = 0;
    uint64_t endOfFramePass = 0;
    bool running = false;
    bool stopped = false;
  };

  void Resume(Entry& entry);
  void ScheduleWait(Entry& entry);
  static void Halt(Entry& entry);
  void Compact();

  const TimeState& time_;
  std::vector<std::unique_ptr<Entry>> routines_;
  uint64_t nextId_ = 1;
  int resumeDepth_ = 0;
  uint64_t endOfFramePass_ = 0;
};

}  // namespace engine
