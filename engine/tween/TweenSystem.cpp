/*
 * Owns the records of tweens and sequences and plays them. Tweens adds the clock's step to each
 * top-level record and calls Advance, which applies a tweener's values or moves a sequence's
 * playhead and, through PlayItems, advances its items recursively. User callbacks can run in the
 * middle of this and create, nest or kill tweens, so a kill just sets the record's fate. Records
 * are freed in one place, at the end of Tweens, which keeps references held further up the call
 * stack valid.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/platform/Log.h"

namespace engine {

namespace {
// Float frame times should not cost a tween a whole frame.
constexpr double kSlack = 1e-6;
// Counts from 1, which leaves 0 for the default handle that Find rejects at once.
uint64_t NextId() {
  static uint64_t next = 0;  // process-wide, so a handle from an earlier world never matches
  return ++next;
}
}  // namespace

// A 0.5 second pass with 3 loops spans 1.5 seconds. Infinity for endless loops means the end test
// in Advance cannot succeed.
double TweenRecord::Span() const {
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(duration) * std::max(loops, 1);
}

TweenSystem* TweenSystem::Current() {
  World* world = World::CurrentOrNull();
  return world ? world->FindSystem<TweenSystem>() : nullptr;
}

TweenRecord& TweenSystem::Register(std::unique_ptr<TweenRecord> record) {
  record->id = NextId();
  TweenRecord& ref = *record;
  // The raw pointer stays good when tweens_ grows or the record is nested, since only the owning
  // pointer moves, not the record.
  byId_[ref.id] = &ref;
  tweens_.push_back(std::move(record));
  return ref;
}

TweenRecord& TweenSystem::CreateTweener(ObjectId target, std::function<void()> begin, std::function<void(float)> apply,
                                        float duration) {
  auto record = std::make_unique<TweenRecord>();
  record->target = target;
  record->begin = std::move(begin);
  record->apply = std::move(apply);
  record->duration = std::max(duration, 0.0f);
  return Register(std::move(record));
}

TweenRecord& TweenSystem::CreateSequence() {
  auto record = std::make_unique<TweenRecord>();
  record->isSequence = true;
  record->ease = Ease::Linear;
  return Register(std::move(record));
}

// Moves a waiting top-level tween into the sequence. Its byId_ entry remains, so existing handles
// still find it.
bool TweenSystem::Nest(TweenRecord& sequence, uint64_t tweenId, double start) {
  TweenRecord* tween = Find(tweenId);
  if (!tween) {
    Log::Warning("Sequence: the tween to add is not active");
    return false;
  }
  if (tween->parent || tween->begun || tween->elapsed > 0) {
    Log::Warning("Sequence: only a tween that has not started and is in no sequence can be added");
    return false;
  }
  // Walks up from the receiving sequence; adding one of its ancestors would create an ownership
  // cycle and endless recursion.
  for (const TweenRecord* node = &sequence; node; node = node->parent) {
    if (node == tween) {
      Log::Warning("Sequence: a sequence cannot contain itself");
      return false;
    }
  }
  auto slot = std::find_if(tweens_.begin(), tweens_.end(), [tween](const auto& r) { return r.get() == tween; });
  std::unique_ptr<TweenRecord> owned = std::move(*slot);  // the slot stays null until the pass compacts
  owned->parent = &sequence;
  // An endless item would give the sequence an infinite duration.
  if (owned->loops < 0) owned->loops = 1;
  // The delay turns into an offset: a 1 second tween with a 0.5 delay appended at 2 starts at 2.5
  // and ends at 3.5, and a following Join also lands at 2.5.
  start += owned->delay;
  owned->delay = 0;
  sequence.lastInsert = start;
  sequence.duration = std::max(sequence.duration, static_cast<float>(start + owned->Span()));
  // upper_bound places the item after those with the same start, so equal starts play in the order
  // they were added.
  auto at = std::upper_bound(sequence.items.begin(), sequence.items.end(), start,
                             [](double value, const TweenRecord::Item& item) { return value < item.start; });
  sequence.items.insert(at, TweenRecord::Item{start, std::move(owned)});
  return true;
}

// An unset target or link counts as alive, so a record with neither is not stopped this way.
bool TweenSystem::TargetsAlive(const TweenRecord& record) {
  return (!record.target || ObjectRegistry::Resolve(record.target)) &&
         (!record.link || ObjectRegistry::Resolve(record.link));
}

TweenRecord* TweenSystem::Find(uint64_t id) {
  if (id == 0) return nullptr;
  auto it = byId_.find(id);
  if (it == byId_.end()) return nullptr;
  TweenRecord* record = it->second;
  // A nested tween is reachable only while every sequence around it is alive too. A lost target is
  // recorded here as soon as a lookup notices it, without waiting for playback.
  for (TweenRecord* node = record; node; node = node->parent) {
    if (node->fate == TweenRecord::Fate::Alive && !TargetsAlive(*node)) node->fate = TweenRecord::Fate::TargetLost;
    if (node->fate != TweenRecord::Fate::Alive) return nullptr;
  }
  return record;
}

// Counts top-level records; a sequence counts as one whatever it contains.
int TweenSystem::ActiveCount() const {
  int count = 0;
  for (const auto& record : tweens_) {
    if (record && record->fate == TweenRecord::Fate::Alive && TargetsAlive(*record)) ++count;
  }
  return count;
}

// Playback ---------------------------------------------------------------------

TweenSystem::Status TweenSystem::Advance(TweenRecord& record, double t) {
  // t is the time since the record's own start, with the delay already taken off. Returning before
  // begin runs is what postpones reading the start values.
  if (t + kSlack < 0) return Status::Waiting;
  if (!TargetsAlive(record)) return Status::Lost;
  if (!record.begun) {
    record.begun = true;
    if (record.begin) record.begin();
  }
  const double span = record.Span();
  const bool done = t + kSlack >= span;
  const double pass = record.duration;
  int loop = 0;
  double local = pass;
  if (pass > 0) {
    const int lastLoop = record.loops < 0 ? std::numeric_limits<int>::max() : std::max(record.loops, 1) - 1;
    // With a pass of 2, 3 loops and t = 4.5, loop is 2 and local is 0.5. The cap is applied as a
    // double before the cast, so a long-running endless tween cannot overflow int.
    loop = done ? lastLoop : static_cast<int>(std::min<double>(std::floor(std::max(t, 0.0) / pass), lastLoop));
    local = done ? pass : std::clamp(t - loop * pass, 0.0, pass);
  }

  if (!record.isSequence) {
    float progress = pass > 0 ? static_cast<float>(local / pass) : 1.0f;
    // Odd passes run backwards: a quarter into the second pass, progress is 0.75 before easing.
    if (record.loopType == LoopType::Yoyo && loop % 2 == 1) progress = 1.0f - progress;
    if (record.apply) record.apply(ApplyEase(record.ease, progress));
    return done ? Status::Finished : Status::Running;
  }

  // A long step may cross several passes. Each one is played to its end before the reset, so items
  // near the end of a pass are not skipped.
  while (record.loopIndex < loop) {
    if (PlayItems(record, pass) == Status::Lost) return Status::Lost;
    if (record.fate != TweenRecord::Fate::Alive) return Status::Running;
    ResetItems(record);
    ++record.loopIndex;
  }
  // Easing bends the sequence's whole timeline: with InQuad, halfway through a 4 second pass the
  // playhead is at 1 second.
  const double playhead = pass > 0 ? ApplyEase(record.ease, static_cast<float>(local / pass)) * pass : 0.0;
  if (PlayItems(record, done ? pass : playhead) == Status::Lost) return Status::Lost;
  return done ? Status::Finished : Status::Running;
}

TweenSystem::Status TweenSystem::PlayItems(TweenRecord& sequence, double playhead) {
  // Indexing with a fresh size each time tolerates callbacks that add items. Finished items are
  // passed over, so their completion does not run again within a pass.
  for (size_t i = 0; i < sequence.items.size(); ++i) {
    TweenRecord& item = *sequence.items[i].record;
    if (item.finished || item.fate != TweenRecord::Fate::Alive) continue;
    const Status status = Advance(item, playhead - sequence.items[i].start);
    if (status == Status::Lost) return Status::Lost;
    if (status == Status::Finished) Finish(item);
    if (sequence.fate != TweenRecord::Fate::Alive) break;  // killed from a callback
  }
  return Status::Running;
}

// Fate is left alone, so an item killed in one pass stays out of later ones. Nested sequences go
// back to their first pass.
void TweenSystem::ResetItems(TweenRecord& sequence) {
  for (auto& item : sequence.items) {
    item.record->finished = false;
    if (item.record->isSequence) {
      item.record->loopIndex = 0;
      ResetItems(*item.record);
    }
  }
}

void TweenSystem::Finish(TweenRecord& record) {
  record.finished = true;
  if (!record.onComplete) return;
  // While this is set, Kill with completing skips the jump and the callback, so a callback that
  // completes its own tween does not recurse.
  record.completing = true;
  const std::function<void()> callback = record.onComplete;  // the callback may replace itself
  callback();
  record.completing = false;
}

// Begins an unstarted record first, because the end can depend on start values read there. The
// caller runs the record's own completion callback; those of unfinished items run here, in
// timeline order.
void TweenSystem::JumpToEnd(TweenRecord& record) {
  if (!TargetsAlive(record)) {
    record.fate = TweenRecord::Fate::TargetLost;
    return;
  }
  if (!record.begun) {
    record.begun = true;
    if (record.begin) record.begin();
  }
  if (!record.isSequence) {
    // An even number of yoyo passes ends where it began: 2 loops finish at progress 0, 3 at
    // progress 1.
    const bool backwards = record.loopType == LoopType::Yoyo && record.loops > 0 && record.loops % 2 == 0;
    if (record.apply) record.apply(ApplyEase(record.ease, backwards ? 0.0f : 1.0f));
    return;
  }
  for (auto& item : record.items) {
    TweenRecord& child = *item.record;
    if (child.finished || child.fate != TweenRecord::Fate::Alive) continue;
    JumpToEnd(child);
    if (child.fate == TweenRecord::Fate::TargetLost) {
      record.fate = TweenRecord::Fate::TargetLost;
      return;
    }
    Finish(child);
    if (record.fate != TweenRecord::Fate::Alive) return;
  }
}

void TweenSystem::Kill(TweenRecord& record, bool complete) {
  if (record.fate != TweenRecord::Fate::Alive) return;
  if (complete && !record.completing) {
    JumpToEnd(record);
    // The target may be gone, or an item's callback may have killed this record; either way its
    // own completion callback must not run.
    if (record.fate != TweenRecord::Fate::Alive) return;
    Finish(record);
  }
  if (record.fate == TweenRecord::Fate::Alive)
    record.fate = complete ? TweenRecord::Fate::Completed : TweenRecord::Fate::Killed;
}

// Must run before the record is destroyed, or byId_ would keep dangling pointers to it and its
// nested items.
void TweenSystem::Forget(const TweenRecord& record) {
  byId_.erase(record.id);
  for (const auto& item : record.items) Forget(*item.record);
}

void TweenSystem::Tweens() {
  const TimeState& clock = world_.Clock();
  const size_t count = tweens_.size();  // tweens made during the pass wait for the next one
  for (size_t i = 0; i < count; ++i) {
    // Callbacks may grow tweens_ and reallocate it, so the loop holds the record's own address,
    // not a reference to the slot.
    TweenRecord* record = tweens_[i].get();
    if (!record || record->fate != TweenRecord::Fate::Alive) continue;
    record->elapsed += record->ignoreTimeScale ? clock.unscaledDeltaTime : clock.deltaTime;
    // With a delay of 0.5 and 0.3 played, this passes -0.2 and the tween keeps waiting.
    const Status status = Advance(*record, record->elapsed - record->delay);
    if (record->fate != TweenRecord::Fate::Alive) continue;  // killed from one of its callbacks
    if (status == Status::Lost) {
      record->fate = TweenRecord::Fate::TargetLost;
    } else if (status == Status::Finished) {
      Finish(*record);
      if (record->fate == TweenRecord::Fate::Alive) record->fate = TweenRecord::Fate::Completed;
    }
  }
  std::erase_if(tweens_, [this](const std::unique_ptr<TweenRecord>& record) {
    if (!record) return true;
    if (record->fate == TweenRecord::Fate::Alive) return false;
    Forget(*record);
    return true;
  });
}

}  // namespace engine
