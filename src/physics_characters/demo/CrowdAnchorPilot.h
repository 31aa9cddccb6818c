#pragma once
#include <cstddef>
#include <vector>

#include "crowd/PcInputHandler.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "physics_characters/CustomInputHandler.h"

/// Steers the crowd anchor by writing its input axes: along a route of
/// waypoints, or from the keyboard while a key is held. The anchor's mover
/// turns by the horizontal axis every frame and advances by the vertical one.
class CrowdAnchorPilot : public engine::Behaviour {
 public:
  /// The anchor's input.
  engine::Ref<CustomInputHandler> _input;
  engine::Ref<engine::Transform> _anchor;
  std::vector<engine::Ref<engine::Transform>> _waypoints;
  /// Degrees per frame at most.
  float _turnPerFrame = 3;
  /// A waypoint nearer than this counts as reached.
  float _arriveDistance = 0.75f;
  /// Only advance while the heading error is below this, in degrees.
  float _maxHeadingError = 60;
  engine::Ref<PcInputHandler> _keyboard;
  size_t _nextWaypoint = 0;

  /// All waypoints reached.
  bool Arrived() const { return _nextWaypoint >= _waypoints.size(); }

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Update() override;

 private:
  engine::Vec2 RouteAxes();
};
