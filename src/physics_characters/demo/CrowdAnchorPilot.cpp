/*
 * Picks the source of the anchor's input axes each frame: active keyboard input wins, otherwise
 * the route decides. The route keeps its place in _nextWaypoint, so it resumes at the same
 * waypoint after the keyboard is let go.
 */
#include "physics_characters/demo/CrowdAnchorPilot.h"

#include <algorithm>
#include <cmath>

#include "engine/object/ComponentRegistry.h"

THRONG_COMPONENT(CrowdAnchorPilot, CrowdAnchorPilot);

void CrowdAnchorPilot::Fields(engine::FieldVisitor& f) {
  f("_input", _input)("_anchor", _anchor)("_waypoints", _waypoints)("_turnPerFrame", _turnPerFrame);
  f("_arriveDistance", _arriveDistance)("_maxHeadingError", _maxHeadingError)("_keyboard", _keyboard);
}

void CrowdAnchorPilot::Update() {
  if (!_input) return;
  if (_keyboard && _keyboard->IsControlInputActive()) {
    _input->TargetDirection = {_keyboard->HorizontalAxis() * _turnPerFrame, _keyboard->VerticalAxis()};
    return;
  }
  _input->TargetDirection = RouteAxes();
}

engine::Vec2 CrowdAnchorPilot::RouteAxes() {
  if (!_anchor) return {0, 0};
  const engine::Vec3 position = _anchor->Position();
  // The loop can pass several waypoints in one frame. One that has gone gets a zero offset, so
  // with a positive arrival distance it counts as reached and does not block the route.
  while (!Arrived()) {
    const engine::Transform* waypoint = _waypoints[_nextWaypoint].Get();
    engine::Vec3 offset = waypoint ? waypoint->Position() - position : engine::Vec3{0, 0, 0};
    offset.y = 0;
    if (engine::Magnitude(offset) >= _arriveDistance) {
      const float error = engine::SignedAngle(_anchor->Forward(), offset, engine::kUp);
      const float turn = std::clamp(error, -_turnPerFrame, _turnPerFrame);
      // With the defaults, an error of 90 degrees gives a turn of 3 and no advance; at 45 the
      // anchor turns by 3 and advances.
      return {turn, std::fabs(error) < _maxHeadingError ? 1.0f : 0.0f};
    }
    ++_nextWaypoint;
  }
  return {0, 0};
}
