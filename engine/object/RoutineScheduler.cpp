// Starting, resuming and stopping a world's routines.
#include "engine/object/RoutineScheduler.h"

#include <algorithm>

namespace engine {

// The returned handle is valid even if the routine finishes during this first run; IsRunning then
// reports false.
RoutineHandle RoutineScheduler::Start(ObjectId owner, Routine routine) {
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->handle = routine.Release();
  entry->owner = owner;
  // The entry lives on the heap, so this reference holds even when the routine starts others and
  // routines_ reallocates.
  Entry& started = *entry;
  routines_.push_back(std::move(entry));
  const RoutineHandle handle{started.id};
  Resume(started);
  return handle;
}

void RoutineScheduler::Resume(Entry& entry) {
  entry.running = true;
  // While the depth is above zero Compact does nothing, so loops further up the call stack keep
  // their indices.
  ++resumeDepth_;
  entry.handle.resume();
  --resumeDepth_;
  entry.running = false;
  // Covers a routine that ended and one that was halted during its own run. Marking both as
  // stopped makes the passes skip them until Compact removes them.
  if (entry.stopped || entry.handle.done()) {
    entry.handle.destroy();
    entry.handle = {};
    entry.stopped = true;
    return;
  }
  ScheduleWait(entry);
}

void RoutineScheduler::ScheduleWait(Entry& entry) {
  RoutineWait& wait = entry.handle.promise().wait;
  entry.wait = wait;
  if (entry.wait.kind == RoutineWait::Kind::None) entry.wait.kind = RoutineWait::Kind::NextFrame;
  // Clears the promise's request so the next suspension does not read this one again.
  wait = {};
  entry.frameRequested = time_.frameCount;
  entry.endOfFramePass = endOfFramePass_;
  switch (entry.wait.kind) {
    case RoutineWait::Kind::GameSeconds:
      // Counted from the moment of suspension: 2.5 seconds requested at time 10 fall due at 12.5.
      entry.deadline = time_.time + entry.wait.seconds;
      break;
    case RoutineWait::Kind::RealSeconds:
      entry.deadline = time_.realtime + entry.wait.seconds;
      break;
    default:
      break;
  }
}

void RoutineScheduler::ResumeDue() {
  // Routines started during the pass are appended beyond this count and are not visited.
  const size_t count = routines_.size();
  constexpr double kSlack = 1e-7;  // float frame times should not cost a whole frame
  for (size_t i = 0; i < count; ++i) {
    Entry& entry = *routines_[i];
    if (!entry.stopped && entry.wait.kind == RoutineWait::Kind::NextFrame && entry.frameRequested < time_.frameCount) {
      Resume(entry);
    }
  }
  for (size_t i = 0; i < count; ++i) {
    Entry& entry = *routines_[i];
    // A routine that the first loop just resumed carries the current frame number, so even a
    // zero-second wait holds until a later frame.
    if (entry.stopped || entry.frameRequested >= time_.frameCount) continue;
    const bool due = (entry.wait.kind == RoutineWait::Kind::GameSeconds && time_.time + kSlack >= entry.deadline) ||
                     (entry.wait.kind == RoutineWait::Kind::RealSeconds && time_.realtime + kSlack >= entry.deadline);
    if (due) Resume(entry);
  }
  Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
  const size_t count = routines_.size();
  // Raised before the loop, so a new wait made during the pass is stamped with the new number. A
  // wait stamped 4 runs in pass 5; if it waits again it is stamped 5 and runs in pass 6.
  ++endOfFramePass_;
  for (size_t i = 0; i < count; ++i) {
    Entry& entry = *routines_[i];
    if (!entry.stopped && entry.wait.kind == RoutineWait::Kind::EndOfFrame && entry.endOfFramePass < endOfFramePass_) {
      Resume(entry);
    }
  }
  Compact();
}

void RoutineScheduler::Compact() {
  if (resumeDepth_ != 0) return;
  std::erase_if(routines_, [](const std::unique_ptr<Entry>& entry) { return entry->stopped; });
}

void RoutineScheduler::Halt(Entry& entry) {
  // Set before the destroy, so a Stop or StopAll called from a destructor in the routine's frame
  // passes over this entry. The entry itself stays listed until Compact.
  entry.stopped = true;
  // A routine that stops itself is destroyed once its resume returns.
  if (!entry.running) {
    entry.handle.destroy();
    entry.handle = {};
  }
}

void RoutineScheduler::Stop(RoutineHandle handle, ObjectId owner) {
  if (!handle) return;
  for (auto& entry : routines_) {
    if (entry->id != handle.id) continue;
    if (entry->stopped || (owner && entry->owner != owner)) return;
    Halt(*entry);
    return;
  }
}

void RoutineScheduler::StopAll(ObjectId owner) {
  for (auto& entry : routines_) {
    if (entry->owner == owner && !entry->stopped) Halt(*entry);
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  for (const auto& entry : routines_) {
    if (entry->id == handle.id) return !entry->stopped;
  }
  return false;
}

void RoutineScheduler::Clear() {
  for (auto& entry : routines_) {
    // Finished and halted entries have an empty handle; destroying them again would be an error.
    if (entry->handle) entry->handle.destroy();
  }
  routines_.clear();
}

}  // namespace engine
