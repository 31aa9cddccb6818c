/*
 * Builds a timeline by handing tweens to the TweenSystem, which moves their records into the
 * sequence's own. Placement reads the duration and last insert time kept in that record, so the
 * order of calls matters. On a sequence that is no longer active the calls change nothing.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenSystem.h"

namespace engine {

Sequence& Sequence::Add(const Tween& tween, Place place, double atTime) {
  TweenRecord* record = Record();
  if (!record) return *this;
  const double start = place == Place::End ? record->duration : place == Place::LastStart ? record->lastInsert : atTime;
  TweenSystem::Current()->Nest(*record, tween.Id(), start < 0 ? 0 : start);
  return *this;
}

Sequence& Sequence::Append(const Tween& tween) { return Add(tween, Place::End, 0); }
Sequence& Sequence::Join(const Tween& tween) { return Add(tween, Place::LastStart, 0); }
Sequence& Sequence::Insert(float atTime, const Tween& tween) { return Add(tween, Place::At, atTime); }

Sequence& Sequence::AppendInterval(float seconds) {
  // Lengthens the timeline without adding an item: after a 1 second tween, an interval of 0.5
  // makes the next Append start at 1.5, while Join still uses the earlier tween's start.
  if (TweenRecord* record = Record(); record && seconds > 0) record->duration += seconds;
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  TweenRecord* record = Record();
  return record ? InsertCallback(record->duration, std::move(callback)) : *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
  TweenRecord* record = Record();
  if (!record) return *this;
  TweenSystem& system = *TweenSystem::Current();
  // The callback is the begin step of a zero-length tweener, so it runs when the playhead reaches
  // it.
  TweenRecord& item = system.CreateTweener({}, std::move(callback), nullptr, 0);
  const double lastInsert = record->lastInsert;  // a callback is no anchor for Join
  system.Nest(*record, item.id, atTime < 0 ? 0 : atTime);
  record->lastInsert = lastInsert;
  return *this;
}

}  // namespace engine
