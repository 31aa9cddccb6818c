#pragma once
// Plays every tween once per frame, in the tween step of the frame loop (after
// the per-frame hooks and routines, before animation). Tweens are played in
// creation order; one created during the pass first moves in the next pass.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/object/World.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

class TweenSystem final : public System {
 public:
  explicit TweenSystem(World& world) : world_(world) {}

  /// The current world's system if it has one; handles use this, so a handle
  /// never creates a system.
  static TweenSystem* Current();

  void Tweens() override;

  /// A tween that calls `begin` once when it starts moving and `apply` with the
  /// eased progress after that. It stops quietly once `target` is gone.
  TweenRecord& CreateTweener(ObjectId target, std::function<void()> begin, std::function<void(float)> apply,
                             float duration);
  TweenRecord& CreateSequence();
  /// Moves a top-level tween that has not started into a sequence at `start`
  /// (its delay added); false, with a warning, when it cannot be nested.
  bool Nest(TweenRecord& sequence, uint64_t tweenId, double start);

  /// The record while the tween is active (a lost target is noticed here), else null.
  TweenRecord* Find(uint64_t id);
  void Kill(TweenRecord& record, bool complete);

  /// Active top-level tweens and sequences.
  int ActiveCount() const;

 private:
  enum class Status { Waiting, Running, Finished, Lost };
  Status Advance(TweenRecord& record, double localTime);
  Status PlayItems(TweenRecord& sequence, double playhead);
  void ResetItems(TweenRecord& sequence);
  void JumpToEnd(TweenRecord& record);
  void Finish(TweenRecord& record);
  TweenRecord& Register(std::unique_ptr<TweenRecord> record);
  void Forget(const TweenRecord& record);
  static bool TargetsAlive(const TweenRecord& record);

  World& world_;
  std::vector<std::unique_ptr<TweenRecord>> tweens_;  // top level, creation order; null once nested
  std::unordered_map<uint64_t, TweenRecord*> byId_;   // every record, nested ones included
};

}  // namespace engine
