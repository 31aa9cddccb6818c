#pragma once
#include <array>
#include <cstddef>

namespace engine {

/// The parts of one frame, in the order the frame loop runs them.
enum class FramePhase : size_t {
  kFrameStart,   // systems' frame start, scene loads and other queued work
  kFixedUpdate,  // FixedUpdate hooks of every fixed step
  kPhysics,      // the systems' fixed step: physics, triggers, collisions
  kUpdate,       // input, Start and Update hooks
  kRoutines,     // routines, those waiting for the end of the frame included
  kTweens,
  kAnimation,
  kLateUpdate,
  kDestroys,
  kDrawing,
  kCount
};
inline constexpr size_t kFramePhaseCount = static_cast<size_t>(FramePhase::kCount);

/// Wall time of each part of the last frame, in seconds.
struct FrameTimes {
  std::array<double, kFramePhaseCount> seconds{};

  double& operator[](FramePhase phase) { return seconds[static_cast<size_t>(phase)]; }
  double operator[](FramePhase phase) const { return seconds[static_cast<size_t>(phase)]; }
  double Total() const {
    double total = 0;
    for (double part : seconds) total += part;
    return total;
  }
  static const char* Name(FramePhase phase) {
    static constexpr const char* kNames[kFramePhaseCount] = {"frame start", "fixed update", "physics",   "update",
                                                             "routines",    "tweens",       "animation", "late update",
                                                             "destroys",    "drawing"};
    return kNames[static_cast<size_t>(phase)];
  }
};

}  // namespace engine
