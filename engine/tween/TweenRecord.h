#pragma once
// What the tween system keeps for one tween or sequence. Game code only ever
// holds Tween handles; the records belong to the TweenSystem.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

struct TweenRecord {
  enum class Fate { Alive, Completed, Killed, TargetLost };
  struct Item {
    double start;  // on the sequence's timeline, the nested delay included
    std::unique_ptr<TweenRecord> record;
  };

  uint64_t id = 0;
  bool isSequence = false;
  ObjectId target;  // what a tweener moves; the tween stops quietly once it is gone
  ObjectId link;    // optional owner with the same effect, for sequences and callbacks
  float delay = 0;
  float duration = 0;  // one pass; for sequences the latest end of their items
  Ease ease = Ease::OutQuad;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  bool ignoreTimeScale = false;
  std::function<void()> begin;       // reads the start values (a callback item runs its callback here)
  std::function<void(float)> apply;  // sets the values for an eased progress
  std::function<void()> onComplete;

  std::vector<Item> items;  // sequences: sorted by start, stable
  double lastInsert = 0;    // where Join puts the next item

  TweenRecord* parent = nullptr;
  double elapsed = 0;  // top level: time played, delay included
  bool begun = false;
  bool finished = false;  // nested: reached its end in the current pass of its sequence
  int loopIndex = 0;      // sequences: the pass being played
  bool completing = false;
  Fate fate = Fate::Alive;

  /// One pass times the loop count; endless loops never end.
  double Span() const;
};

}  // namespace engine
