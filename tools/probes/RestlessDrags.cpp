#include "probes/RestlessDrags.h"

#include <cmath>

#include "game/AutoplayRoute.h"

namespace {
constexpr float kTurn = 6.2831853f;
// Chance that a random drag's next change lifts the finger instead.
constexpr float kLiftChance = 0.15f;
// Chance that a random drag's heading may point anywhere; otherwise within kOnwards of forward.
constexpr float kAnyWayChance = 0.3f;
constexpr float kOnwards = 1.9f;
// Wall-hugging drags leave the route before one of its first this many waypoints (the route's end caps it).
constexpr float kLatestLeavingWaypoint = 12.0f;
}  // namespace

RestlessDrags::RestlessDrags(uint64_t seed, bool hugWall) : random_(seed), hugWall_(hugWall) {
  side_ = Uniform(0, 1) < 0.5f ? -1.0f : 1.0f;
  leaveAt_ = static_cast<size_t>(Uniform(0, kLatestLeavingWaypoint));
}

const char* RestlessDrags::Describe() const {
  if (!hugWall_) return "random";
  return side_ > 0 ? "wall-hugging right" : "wall-hugging left";
}

SteerCommand RestlessDrags::Next(engine::World& world, const engine::Vec3& anchor) {
  const double now = world.Clock().time;
  if (!hugWall_) return NextRandom(now);
  if (sidewaysUntil_ == 0) {
    // Along the route to a random waypoint of it, so every stretch of wall gets its turn.
    const auto* route = world.FindObjectOfType<AutoplayRoute>();
    if (route && waypoint_ < leaveAt_ && waypoint_ < route->waypoints.size()) {
      engine::Vec3 toGo = route->waypoints[waypoint_] - anchor;
      toGo.y = 0;
      if (engine::Magnitude(toGo) < route->arrivalRadius) ++waypoint_;
      if (engine::Magnitude(toGo) > 0.05f) return SteerCommand::Drag(engine::Normalized(toGo));
      return SteerCommand::Hold();
    }
    sidewaysUntil_ = now + Uniform(1.0f, 2.0f);
  }
  return NextAlongWall(now);
}

SteerCommand RestlessDrags::NextRandom(double now) {
  if (now >= nextChange_) {
    lifted_ = !lifted_ && Uniform(0, 1) < kLiftChance;
    nextChange_ = now + (lifted_ ? Uniform(0.2f, 1.0f) : Uniform(0.3f, 2.0f));
    // Mostly onwards, so the drags see the whole level and not only its start.
    const float angle = Uniform(0, 1) < kAnyWayChance ? Uniform(0, kTurn) : Uniform(-kOnwards, kOnwards);
    heading_ = {std::sin(angle), 0, std::cos(angle)};
  }
  return lifted_ ? SteerCommand::Lift() : SteerCommand::Drag(heading_);
}

SteerCommand RestlessDrags::NextAlongWall(double now) {
  if (now < sidewaysUntil_) return SteerCommand::Drag({side_, 0, 0});
  if (now >= nextChange_) {
    // Forward and a little into the wall; now and then straight at it for a moment.
    const bool push = Uniform(0, 1) < 0.1f;
    heading_ = push ? engine::Vec3{side_, 0, 0} : engine::Normalized(engine::Vec3{side_ * Uniform(0, 0.25f), 0, 1});
    nextChange_ = now + (push ? Uniform(0.3f, 0.8f) : Uniform(0.8f, 2.5f));
  }
  return SteerCommand::Drag(heading_);
}
