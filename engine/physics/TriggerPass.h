#pragma once
// Our own trigger detection (engine/physics only): every collider goes into a
// spatial hash grid rebuilt each step, every trigger looks up its cells.
// Measured against Bullet sensors (bench/physics_bench.cpp) it is the faster.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class IgnoredPairs;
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
  struct Entry {
    uint32_t bucket;
    uint32_t item;
  };

  CellRange RangeOf(const ColliderRecord& collider) const;
  uint32_t Bucket(int x, int y, int z) const;
  void Test(uint32_t querier, uint32_t candidate, const LayerMatrix& layers, const IgnoredPairs& ignores,
            std::vector<uint64_t>& pairs);

  std::vector<const ColliderRecord*> items_;
  std::vector<uint32_t> stamps_;  // last querier that tested each item
  std::vector<uint32_t> large_;   // items too big for the grid
  std::vector<Entry> entries_;
  std::vector<uint32_t> bucketStart_;
  std::vector<uint32_t> sorted_;
  uint32_t bucketMask_ = 0;
};

}  // namespace engine
