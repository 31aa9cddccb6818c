#pragma once
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/math/Math.h"

/// Parts discs in the ground plane that stand closer than kPacked of their
/// two radii, over a grid of cells two radii wide, pair by pair a fixed number
/// of passes in a fixed order, so that every run parts them alike. It knows
/// only places and radii: the crowd's separation and the physics benchmark's
/// bare copy of it share it.
class GridParting {
 public:
  /// Discs part to this share of two radii: a pack as tight as Bullet's
  /// contacts let it be. Parted wider, a crowd of a thousand spreads past a
  /// door's frame and its edge members end pinned in the corners beside it.
  static constexpr float kPacked = 0.8f;
  /// Share of a disc's last push it starts the next step with; the rest
  /// fades, so a pack that eases loses its push within a few steps.
  static constexpr float kCarried = 0.5f;

  struct Disc {
    float x, z;            // where it is heading in this step, parted in place
    float startX, startZ;  // where its velocity alone takes it
    float radius;
  };

  /// The disc of a body at `position` moving at `velocity`, given its last
  /// push: a pack pressed together needs about the same push step after step,
  /// and the passes only mend the change.
  static Disc Heading(const engine::Vec3& position, const engine::Vec3& velocity, const engine::Vec3& lastPush,
                      float radius, float dt);
  /// The velocity change that takes `disc` from its start to its parted place
  /// in `dt`, capped at about a radius a step; none for a disc left in place.
  static std::optional<engine::Vec3> Push(const Disc& disc, float dt);

  /// Moves the discs' places apart. The order of `discs` is the order a pair
  /// on one spot picks its direction from.
  void Part(std::vector<Disc>& discs);

 private:
  struct Cell {
    int64_t x, z, key;
  };
  void Sort(const std::vector<Disc>& discs);
  void FindPairs();
  static int64_t CellKey(int64_t cellX, int64_t cellZ);

  std::vector<Cell> cells_;       // each disc's cell
  std::vector<uint32_t> byCell_;  // disc indices sorted by cell, then by index
  std::vector<std::pair<uint32_t, uint32_t>> pairs_;
};
