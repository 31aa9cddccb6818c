#pragma once
#include <cstddef>
#include <cstdint>
#include <random>

#include "autoplay/CrowdSteering.h"

/// Drags that go anywhere, mostly onwards: a random heading held for a random
/// while, now and then the finger lifted. With `hugWall` the drags instead
/// follow the level's route to a random waypoint of it, then press the crowd
/// along one side wall: sideways first, then forward and into the wall, with
/// pushes straight at it from time to time. Either way they look for a
/// place where a member can leave the floor.
class RestlessDrags : public CrowdSteering {
 public:
  RestlessDrags(uint64_t seed, bool hugWall);

  SteerCommand Next(engine::World& world, const engine::Vec3& anchor) override;
  /// "random" or "wall-hugging left|right", for a report line.
  const char* Describe() const;

 private:
  float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }
  SteerCommand NextRandom(double now);
  SteerCommand NextAlongWall(double now);

  std::mt19937_64 random_;
  bool hugWall_;
  float side_;                // +1 the right wall, -1 the left
  size_t leaveAt_ = 0;        // the route's waypoint where the drags head for the wall
  size_t waypoint_ = 0;       // the route's waypoint heading for
  double sidewaysUntil_ = 0;  // 0 while still on the route
  double nextChange_ = 0;
  bool lifted_ = false;
  engine::Vec3 heading_{0, 0, 1};
};
