#include "probes/CarelessPlayer.h"

#include <cmath>

#include "game/AutoplayRoute.h"

namespace {
// Spread of the aim around the true heading, in degrees.
constexpr float kAimSpread = 28.0f;
// Seconds between two looks at the screen.
constexpr float kShortestReaction = 0.25f;
constexpr float kLongestReaction = 0.75f;
// A waypoint counts as passed this much further out than the bot takes it.
constexpr float kCornerCut = 1.5f;
}  // namespace

void CarelessPlayer::NewLevel() {
  waypoint_ = 0;
  nextLook_ = 0;
  heading_ = {0, 0, 1};
}

SteerCommand CarelessPlayer::Next(engine::World& world, const engine::Vec3& anchor) {
  const double now = world.Clock().time;
  if (now < nextLook_) return SteerCommand::Drag(heading_);
  nextLook_ = now + Uniform(kShortestReaction, kLongestReaction);
  const auto* route = world.FindObjectOfType<AutoplayRoute>();
  if (!route || route->waypoints.empty()) return SteerCommand::Drag(heading_);
  engine::Vec3 toGo = route->waypoints[waypoint_] - anchor;
  toGo.y = 0;
  if (engine::Magnitude(toGo) < route->arrivalRadius + kCornerCut && waypoint_ + 1 < route->waypoints.size()) {
    ++waypoint_;
    toGo = route->waypoints[waypoint_] - anchor;
    toGo.y = 0;
  }
  if (engine::Magnitude(toGo) < 0.05f) return SteerCommand::Drag(heading_);
  const float aim = std::atan2(toGo.x, toGo.z) + Uniform(-kAimSpread, kAimSpread) * engine::kDeg2Rad;
  heading_ = {std::sin(aim), 0, std::cos(aim)};
  return SteerCommand::Drag(heading_);
}
