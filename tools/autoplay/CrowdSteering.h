#pragma once
#include "engine/math/Math.h"
#include "engine/object/World.h"

/// What the finger does next while the crowd is the player's to steer.
struct SteerCommand {
  enum class Kind { Lift, Hold, Drag };
  Kind kind = Kind::Hold;
  engine::Vec3 direction{0, 0, 1};  // with Drag: the flat world heading

  static SteerCommand Lift() { return {Kind::Lift, {0, 0, 1}}; }
  static SteerCommand Hold() { return {Kind::Hold, {0, 0, 1}}; }
  static SteerCommand Drag(const engine::Vec3& heading) { return {Kind::Drag, heading}; }
};

/// How a player steers the crowd: asked once a frame while the crowd anchor
/// takes drags; the bot turns the answer into the finger's moves.
class CrowdSteering {
 public:
  virtual ~CrowdSteering() = default;
  /// A new scene load: a level starts over from its start.
  virtual void NewLevel() {}
  virtual SteerCommand Next(engine::World& world, const engine::Vec3& anchor) = 0;
};
