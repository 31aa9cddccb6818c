/*
 * Prints a state line at a fixed frame interval, counted from the world's clock at construction.
 */
#include "StateTrace.h"

#include <cstdio>

#include "digest/GameStateDigest.h"

StateTrace::StateTrace(const engine::World& world, int every)
    : world_(world), every_(every > 0 ? static_cast<uint64_t>(every) : 0), start_(world.Clock().frameCount) {}

void StateTrace::AfterFrame() const {
  // Also keeps the modulo below from dividing by zero.
  if (every_ == 0) return;
  const uint64_t frames = world_.Clock().frameCount - start_;
  if (frames % every_ != 0) return;
  std::printf("frame %llu %s\n", static_cast<unsigned long long>(frames), GameStateLine(world_).c_str());
  std::fflush(stdout);
}
