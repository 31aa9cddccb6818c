#pragma once
#include <sys/types.h>

#include <functional>

#include "proof/LevelProof.h"

namespace LevelProof {

/// Plays `play` in a copy of this process while the caller plays another
/// level meanwhile; Join gives its Play. Where there is no copy to be had (the
/// web build, or fork failing), `play` runs in Join instead. A copy not
/// joined is stopped when the ForkedPlay goes.
class ForkedPlay {
 public:
  explicit ForkedPlay(std::function<Play()> play);
  ForkedPlay(const ForkedPlay&) = delete;
  ForkedPlay& operator=(const ForkedPlay&) = delete;
  ~ForkedPlay();

  Play Join();

 private:
  std::function<Play()> play_;
  pid_t child_ = -1;
  int pipe_ = -1;
};

}  // namespace LevelProof
