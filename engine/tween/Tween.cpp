/*
 * Looks up the live record by id on every call instead of holding a pointer, so a stale handle, or
 * one used without a current TweenSystem, changes nothing and reports a length of 0. Setters
 * return the handle either way, which keeps chains working.
 */
#include "engine/tween/Tween.h"

#include "engine/platform/Log.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

TweenRecord* Tween::Record() const {
  TweenSystem* system = TweenSystem::Current();
  return system ? system->Find(id_) : nullptr;
}

// A nested tween's delay and span are already folded into its sequence's offsets and length;
// changing them afterwards would leave that timeline out of step.
TweenRecord* Tween::Configurable() const {
  TweenRecord* record = Record();
  if (record && record->parent) {
    Log::Warning("Tween: the settings of a tween in a sequence are fixed");
    return nullptr;
  }
  return record;
}

bool Tween::IsActive() const { return Record() != nullptr; }

Tween& Tween::SetDelay(float seconds) {
  if (TweenRecord* record = Configurable()) record->delay = seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  if (TweenRecord* record = Configurable()) record->ease = ease;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  TweenRecord* record = Configurable();
  if (!record) return *this;
  // Any negative count is stored as -1, and 0 becomes a single pass.
  record->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
  if (record->isSequence && type == LoopType::Yoyo) {
    Log::Warning("Tween: sequences only restart their loops");
    type = LoopType::Restart;
  }
  record->loopType = type;
  return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
  if (TweenRecord* record = Configurable()) record->ignoreTimeScale = ignoreTimeScale;
  return *this;
}

Tween& Tween::SetLink(Ref<Object> owner) {
  // Goes through Record, not Configurable, so a tween already in a sequence can still be linked.
  if (TweenRecord* record = Record()) record->link = owner.id;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (TweenRecord* record = Record()) record->onComplete = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) const {
  if (TweenRecord* record = Record()) TweenSystem::Current()->Kill(*record, complete);
}

float Tween::Duration() const {
  const TweenRecord* record = Record();
  return record ? record->duration : 0.0f;
}

}  // namespace engine
