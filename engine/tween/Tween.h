#pragma once
#include <cstdint>
#include <functional>

#include "engine/object/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

struct TweenRecord;

/// Handle to a tween or sequence in the world's TweenSystem. Cheap to copy; a
/// default handle refers to nothing. It tests false once the tween has been
/// killed, has completed, or has lost its target. Settings apply to tweens that
/// have not been put into a sequence; a nested tween keeps the settings it had.
///
/// Defaults: ease OutQuad (sequences: Linear), one pass, game time, removed when
/// it completes. Start values are read when the tween starts moving, after its delay.
class Tween {
 public:
  Tween() = default;

  /// True from creation until killed or completed and removed; still true inside its own completion callback.
  bool IsActive() const;
  explicit operator bool() const { return IsActive(); }

  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  /// `loops` passes (-1: endless). Sequences only restart.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// True: runs on unscaled time, so a time scale of 0 does not freeze it.
  Tween& SetUpdate(bool ignoreTimeScale);
  /// The tween stops quietly once `owner` is destroyed (a tween already stops with its own target).
  Tween& SetLink(Ref<Object> owner);
  /// Replaces the completion callback. It runs once, when the tween reaches its end
  /// or is killed with completing; never when it is killed without completing.
  Tween& OnComplete(std::function<void()> callback);

  /// Without completing: stops where it is, no callback. With completing: jumps
  /// to the end values (a sequence: every item it has not finished) and runs the
  /// callbacks once. Nothing happens to a tween that is no longer active.
  void Kill(bool complete = false) const;

  /// Length of one pass in seconds, without the delay.
  float Duration() const;
  uint64_t Id() const { return id_; }
  friend bool operator==(const Tween& a, const Tween& b) { return a.id_ == b.id_; }

 protected:
  explicit Tween(uint64_t id) : id_(id) {}
  /// The live record, or null.
  TweenRecord* Record() const;
  /// The live record if it may still be configured (not yet in a sequence), or null.
  TweenRecord* Configurable() const;

 private:
  friend class Tweens;
  friend class Sequence;
  uint64_t id_ = 0;
};

}  // namespace engine
