#pragma once
// Our own trigger detection (engine/physics only): colliders go into spatial
// hash grids, every trigger looks up its cells. Colliders of bodies are binned
// afresh each step; static colliders keep a grid of their own, rebuilt only
// when one of them is added, removed, moved or changed. Measured against
// Bullet sensors (bench/physics_bench.cpp) it is the faster.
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
  /// same body on both, layers that collide, not ignored. `staticsVersion`
  /// moves on whenever a static collider changes.
  void Run(const std::vector<std::unique_ptr<ColliderRecord>>& colliders,
           const std::vector<std::unique_ptr<BodyRecord>>& bodies, uint64_t staticsVersion, const LayerMatrix& layers,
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
    const ColliderRecord* record;
    uint32_t order;  // position in the world's list: of two triggers the earlier reports
    uint32_t stamp;  // the last trigger that tested it
    uint8_t layer;
    bool trigger;
    bool hasIgnores;
    bool large;  // too big for the grid: tested against every trigger
  };
  /// Items binned into a hash table of cells by a counting sort.
  struct Grid {
    std::vector<Item> items;
    std::vector<CellRange> ranges;  // beside items: reckoned once per binning
    std::vector<uint32_t> large;
    std::vector<uint32_t> bucketEnds;  // bucket b is [bucketEnds[b], bucketEnds[b + 1])
    std::vector<uint32_t> sorted;
    uint32_t bucketMask = 0;
    bool anyTrigger = false;

    void Clear();
    void Add(const ColliderRecord& record);
    void Bin();
    template <typename Visit>
    void ForEachCell(const CellRange& range, Visit&& visit) const;
  };

  static CellRange RangeOf(const Vec3& min, const Vec3& max);
  static uint32_t Bucket(int x, int y, int z, uint32_t mask);
  /// Every item of `grid` near the querier, each once.
  void Scan(const Item& querier, const CellRange& range, Grid& grid, const LayerMatrix& layers,
            const IgnoredPairs& ignores, std::vector<uint64_t>& pairs);
  void Test(const Item& querier, Item& other, const LayerMatrix& layers, const IgnoredPairs& ignores,
            std::vector<uint64_t>& pairs);
  static void Report(const Item& querier, const Item& other, const LayerMatrix& layers, const IgnoredPairs& ignores,
                     std::vector<uint64_t>& pairs);
  void NextStamp();

  Grid moving_;
  Grid statics_;
  uint64_t staticsVersion_ = UINT64_MAX;
  uint32_t stamp_ = 0;
};

}  // namespace engine
