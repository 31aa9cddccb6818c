#pragma once
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

/// A timeline of tweens and callbacks, played as one tween. Append puts an item
/// at the current end, Join at the start of the item added last, Insert at a
/// given time; a nested tween's delay becomes an offset on the timeline. The
/// length is the latest end of any item. Items read their start values when the
/// playhead reaches them. If the target of any nested tween is destroyed, the
/// whole sequence stops quietly; callback-only sequences should SetLink their owner.
///
/// Only tweens that have not started and are not in another sequence can be
/// added; others are refused with a warning. Endless nested loops play once.
class Sequence : public Tween {
 public:
  Sequence() = default;

  Sequence& Append(const Tween& tween);
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float atTime, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atTime, std::function<void()> callback);

  // The settings of Tween, returning the sequence for chaining.
  Sequence& SetDelay(float seconds) { return Tween::SetDelay(seconds), *this; }
  Sequence& SetEase(Ease ease) { return Tween::SetEase(ease), *this; }
  Sequence& SetLoops(int loops) { return Tween::SetLoops(loops, LoopType::Restart), *this; }
  Sequence& SetUpdate(bool ignoreTimeScale) { return Tween::SetUpdate(ignoreTimeScale), *this; }
  Sequence& SetLink(Ref<Object> owner) { return Tween::SetLink(owner), *this; }
  Sequence& OnComplete(std::function<void()> callback) { return Tween::OnComplete(std::move(callback)), *this; }

 private:
  friend class Tweens;
  explicit Sequence(uint64_t id) : Tween(id) {}
  enum class Place { End, LastStart, At };
  Sequence& Add(const Tween& tween, Place place, double atTime);
};

}  // namespace engine
