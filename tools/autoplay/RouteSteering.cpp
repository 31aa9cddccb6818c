/*
 * Turns the crowd anchor's position into one finger command per call: lift while a member attacks,
 * otherwise drag toward the current waypoint.
 */
#include "autoplay/RouteSteering.h"

#include "crowd/Crew.h"
#include "crowd/Player.h"
#include "game/AutoplayRoute.h"

namespace {

bool AnyoneFighting(const engine::World& world) {
  const Crew* crew = world.FindObjectOfType<Crew>();
  if (!crew) return false;
  for (const auto& member : crew->currentPlayers) {
    if (member && member->_characterState == CharacterState::Attack) return true;
  }
  return false;
}

}  // namespace

SteerCommand RouteSteering::Next(engine::World& world, const engine::Vec3& anchor) {
  if (AnyoneFighting(world)) return SteerCommand::Lift();
  const auto* route = world.FindObjectOfType<AutoplayRoute>();
  if (!route || route->waypoints.empty()) return SteerCommand::Hold();
  engine::Vec3 toGo = route->waypoints[waypoint_] - anchor;
  toGo.y = 0;
  // The bound keeps the index on the last waypoint. toGo still points at the old one, so the new
  // heading starts next call.
  if (engine::Magnitude(toGo) < route->arrivalRadius && waypoint_ + 1 < route->waypoints.size()) ++waypoint_;
  // Normalizing so short an offset would give an erratic heading.
  if (engine::Magnitude(toGo) < 0.05f) return SteerCommand::Hold();
  return SteerCommand::Drag(engine::Normalized(toGo));
}
