#pragma once
// Our own trigger detection (engine/physics only): every collider goes into a
// spatial hash grid rebuilt each step, every trigger looks up its cells.
// Measured against Bullet sensors (bench/physics_bench.cpp) it is the faster.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class IgnoredPairs;
struct BodyRecord;
class LayerMatrix;
struct ColliderRecord;

class TriggerPass {
 public:
  /// Appends the sorted keys of every overlapping pair that makes trigger
  /// events: a trigger on one side, a body on at least one side and not the
  /// same body on both, layers that collide, not ignored.
  void Run(const std::vector<std::unique_ptr<ColliderRecord>>& colliders, const LayerMatrix& layers,
           const IgnoredPairs& ignores, std::vector<uint64_t>& pairs);

 private:
  struct CellRange {
    int lo[3];
    int hi[3];
  };
  /// What the scan reads of a collider, packed: the records themselves are far apart.
  struct Item {
    Vec3 min;
    Vec3 max;
    const BodyRecord* body;
    uint32_t stamp;  // the last trigger that tested it
    uint8_t layer;
    bool trigger;
    bool hasIgnores;
    bool large;  // too big for the grid: tested against every trigger
  };

  static CellRange RangeOf(const Vec3& min, const Vec3& max);
  uint32_t Bucket(int x, int y, int z) const;
  void Test(uint32_t querier, uint32_t candidate, const LayerMatrix& layers, const IgnoredPairs& ignores,
            std::vector<uint64_t>& pairs);
  void Report(uint32_t querier, uint32_t candidate, const LayerMatrix& layers, const IgnoredPairs& ignores,
              std::vector<uint64_t>& pairs);

  std::vector<Item> items_;
  std::vector<const ColliderRecord*> records_;  // beside items_
  std::vector<CellRange> ranges_;               // beside items_: reckoned once a step
  std::vector<uint32_t> large_;
  std::vector<uint32_t> bucketEnds_;  // counting sort: bucket b is [bucketEnds_[b], bucketEnds_[b + 1])
  std::vector<uint32_t> sorted_;
  uint32_t bucketMask_ = 0;
};

}  // namespace engine
