#include "engine/physics/TriggerPass.h"

#include <algorithm>

#include "engine/physics/BodyRecord.h"
#include "engine/physics/BulletShapes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/IgnoredPairs.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PairKey.h"

namespace engine {

namespace {
constexpr float kCellSize = 2.0f;
constexpr int kMaxCellsPerAxis = 4;  // bigger colliders are tested against every trigger
constexpr uint32_t kNoQuerier = 0;

constexpr int kEdgeCell = 1 << 20;  // far (or non-finite) bounds share the grid's edge cells; an int cannot hold them

// Floor by truncation: std::floor is a library call here, and the pass takes
// six of these for every collider each step.
int Cell(float coordinate) {
  const float scaled = coordinate * (1.0f / kCellSize);
  if (!(scaled > -kEdgeCell)) return -kEdgeCell;
  if (!(scaled < kEdgeCell)) return kEdgeCell;
  const int truncated = static_cast<int>(scaled);
  return scaled < static_cast<float>(truncated) ? truncated - 1 : truncated;
}
}  // namespace

TriggerPass::CellRange TriggerPass::RangeOf(const Vec3& min, const Vec3& max) {
  CellRange range;
  for (int axis = 0; axis < 3; ++axis) {
    range.lo[axis] = Cell(min[axis]);
    range.hi[axis] = Cell(max[axis]);
  }
  return range;
}

uint32_t TriggerPass::Bucket(int x, int y, int z, uint32_t mask) {
  const uint32_t hash = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
                        static_cast<uint32_t>(z) * 83492791u;
  return hash & mask;
}

// Grid ----------------------------------------------------------------------

void TriggerPass::Grid::Clear() {
  items.clear();
  ranges.clear();
  large.clear();
  anyTrigger = false;
}

void TriggerPass::Grid::Add(const ColliderRecord& record) {
  Item item{record.world.min,
            record.world.max,
            record.body,
            &record,
            static_cast<uint32_t>(record.index),
            kNoQuerier,
            static_cast<uint8_t>(record.layer),
            record.trigger,
            record.hasIgnores,
            false};
  const CellRange range = RangeOf(record.world.min, record.world.max);
  for (int axis = 0; axis < 3; ++axis)
    item.large = item.large || range.hi[axis] - range.lo[axis] + 1 > kMaxCellsPerAxis;
  if (item.large) large.push_back(static_cast<uint32_t>(items.size()));
  anyTrigger = anyTrigger || item.trigger;
  items.push_back(item);
  ranges.push_back(range);
}

template <typename Visit>
void TriggerPass::Grid::ForEachCell(const CellRange& r, Visit&& visit) const {
  for (int x = r.lo[0]; x <= r.hi[0]; ++x) {
    for (int y = r.lo[1]; y <= r.hi[1]; ++y) {
      for (int z = r.lo[2]; z <= r.hi[2]; ++z) visit(Bucket(x, y, z, bucketMask));
    }
  }
}

// Counting sort of every (cell, collider) entry into a hash table sized from the count.
void TriggerPass::Grid::Bin() {
  size_t cellCount = 0;
  for (uint32_t i = 0; i < items.size(); ++i) {
    if (items[i].large) continue;
    const CellRange& r = ranges[i];
    cellCount += static_cast<size_t>(r.hi[0] - r.lo[0] + 1) * static_cast<size_t>(r.hi[1] - r.lo[1] + 1) *
                 static_cast<size_t>(r.hi[2] - r.lo[2] + 1);
  }
  uint32_t buckets = 64;
  while (buckets < cellCount) buckets <<= 1;
  bucketMask = buckets - 1;
  bucketEnds.assign(buckets + 2, 0);
  for (uint32_t i = 0; i < items.size(); ++i) {
    if (!items[i].large) ForEachCell(ranges[i], [this](uint32_t bucket) { ++bucketEnds[bucket + 2]; });
  }
  for (uint32_t b = 0; b < buckets; ++b) bucketEnds[b + 2] += bucketEnds[b + 1];
  sorted.resize(cellCount);
  for (uint32_t i = 0; i < items.size(); ++i) {
    if (!items[i].large) ForEachCell(ranges[i], [this, i](uint32_t bucket) { sorted[bucketEnds[bucket + 1]++] = i; });
  }
}

// The pass --------------------------------------------------------------------

// The cheap rejections, inline in the scan: most candidates go here.
inline void TriggerPass::Test(const Item& trigger, Item& other, const LayerMatrix& layers, const IgnoredPairs& ignores,
                              std::vector<uint64_t>& pairs) {
  if (other.stamp == stamp_) return;
  other.stamp = stamp_;
  // Two triggers meet from both sides; the earlier reports.
  if (other.trigger && other.order <= trigger.order) return;
  if (trigger.min.x > other.max.x || other.min.x > trigger.max.x || trigger.min.y > other.max.y ||
      other.min.y > trigger.max.y || trigger.min.z > other.max.z || other.min.z > trigger.max.z) {
    return;
  }
  if (trigger.body == other.body) return;  // also: neither has a body
  Report(trigger, other, layers, ignores, pairs);
}

void TriggerPass::Report(const Item& trigger, const Item& other, const LayerMatrix& layers, const IgnoredPairs& ignores,
                         std::vector<uint64_t>& pairs) {
  if (!layers.Collides(trigger.layer, other.layer)) return;
  const ColliderRecord& a = *trigger.record;
  const ColliderRecord& b = *other.record;
  if (trigger.hasIgnores && other.hasIgnores && ignores.Contains(a.collider->Id(), b.collider->Id())) return;
  if (!CollidersOverlap(a, b)) return;
  pairs.push_back(PairKey(a.serial, b.serial));
}

void TriggerPass::Scan(const Item& querier, const CellRange& range, Grid& grid, const LayerMatrix& layers,
                       const IgnoredPairs& ignores, std::vector<uint64_t>& pairs) {
  if (querier.large) {
    for (Item& item : grid.items) Test(querier, item, layers, ignores, pairs);
    return;
  }
  for (uint32_t c : grid.large) Test(querier, grid.items[c], layers, ignores, pairs);
  if (grid.sorted.empty()) return;  // only large items, or none
  grid.ForEachCell(range, [&](uint32_t bucket) {
    for (uint32_t k = grid.bucketEnds[bucket]; k < grid.bucketEnds[bucket + 1]; ++k)
      Test(querier, grid.items[grid.sorted[k]], layers, ignores, pairs);
  });
}

void TriggerPass::NextStamp() {
  if (++stamp_ != kNoQuerier) return;
  // Wrapped round: no item may keep a stamp a later querier could take for its own.
  for (Grid* grid : {&moving_, &statics_}) {
    for (Item& item : grid->items) item.stamp = kNoQuerier;
  }
  ++stamp_;
}

void TriggerPass::Run(const std::vector<std::unique_ptr<ColliderRecord>>& colliders,
                      const std::vector<std::unique_ptr<BodyRecord>>& bodies, uint64_t staticsVersion,
                      const LayerMatrix& layers, const IgnoredPairs& ignores, std::vector<uint64_t>& pairs) {
  const size_t firstPair = pairs.size();
  if (staticsVersion != staticsVersion_) {
    statics_.Clear();
    for (const auto& record : colliders) {
      if (!record->body) statics_.Add(*record);
    }
    statics_.Bin();
    staticsVersion_ = staticsVersion;
  }
  // Bodies' colliders by body: the statics, often most of the list, are not even looked at.
  moving_.Clear();
  for (const auto& body : bodies) {
    if (!body->detects) continue;
    for (const ColliderRecord* record : body->solids) moving_.Add(*record);
    for (const ColliderRecord* record : body->triggers) moving_.Add(*record);
  }
  if (!moving_.anyTrigger && !statics_.anyTrigger) return;
  moving_.Bin();

  // Static pairs make no events: a body's trigger looks at both grids, a static trigger at the bodies only.
  for (uint32_t q = 0; q < moving_.items.size(); ++q) {
    const Item& querier = moving_.items[q];
    if (!querier.trigger) continue;
    NextStamp();
    moving_.items[q].stamp = stamp_;
    Scan(querier, moving_.ranges[q], moving_, layers, ignores, pairs);
    Scan(querier, moving_.ranges[q], statics_, layers, ignores, pairs);
  }
  for (uint32_t q = 0; q < statics_.items.size(); ++q) {
    const Item& querier = statics_.items[q];
    if (!querier.trigger) continue;
    NextStamp();
    Scan(querier, statics_.ranges[q], moving_, layers, ignores, pairs);
  }
  std::sort(pairs.begin() + static_cast<std::ptrdiff_t>(firstPair), pairs.end());
  pairs.erase(std::unique(pairs.begin() + static_cast<std::ptrdiff_t>(firstPair), pairs.end()), pairs.end());
}

}  // namespace engine
