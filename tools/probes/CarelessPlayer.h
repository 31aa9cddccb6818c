#pragma once
#include <cstddef>
#include <cstdint>
#include <random>

#include "autoplay/CrowdSteering.h"

/// A player who knows the way but steers sloppily: heads for the level's
/// route with an aim that is off by a random angle, looks again only after a
/// reaction time, cuts the corners and never waits for a fight to end.
class CarelessPlayer : public CrowdSteering {
 public:
  explicit CarelessPlayer(uint64_t seed) : random_(seed) {}

  void NewLevel() override;
  SteerCommand Next(engine::World& world, const engine::Vec3& anchor) override;

 private:
  float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }

  std::mt19937_64 random_;
  size_t waypoint_ = 0;
  double nextLook_ = 0;
  engine::Vec3 heading_{0, 0, 1};
};
