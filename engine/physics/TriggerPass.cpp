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
constexpr uint32_t kNoQuerier = UINT32_MAX;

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

uint32_t TriggerPass::Bucket(int x, int y, int z) const {
  const uint32_t hash = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
                        static_cast<uint32_t>(z) * 83492791u;
  return hash & bucketMask_;
}

// The cheap rejections, inline in the scan: most candidates go here.
inline void TriggerPass::Test(uint32_t querier, uint32_t candidate, const LayerMatrix& layers,
                              const IgnoredPairs& ignores, std::vector<uint64_t>& pairs) {
  Item& other = items_[candidate];
  if (other.stamp == querier) return;
  other.stamp = querier;
  const Item& trigger = items_[querier];
  // Two triggers meet from both sides; the lower index reports.
  if (other.trigger && candidate < querier) return;
  if (trigger.min.x > other.max.x || other.min.x > trigger.max.x || trigger.min.y > other.max.y ||
      other.min.y > trigger.max.y || trigger.min.z > other.max.z || other.min.z > trigger.max.z) {
    return;
  }
  if (trigger.body == other.body) return;  // also: neither has a body
  Report(querier, candidate, layers, ignores, pairs);
}

void TriggerPass::Report(uint32_t querier, uint32_t candidate, const LayerMatrix& layers, const IgnoredPairs& ignores,
                         std::vector<uint64_t>& pairs) {
  const Item& trigger = items_[querier];
  const Item& other = items_[candidate];
  if (!layers.Collides(trigger.layer, other.layer)) return;
  const ColliderRecord& a = *records_[querier];
  const ColliderRecord& b = *records_[candidate];
  if (trigger.hasIgnores && other.hasIgnores && ignores.Contains(a.collider->Id(), b.collider->Id())) return;
  if (!CollidersOverlap(a, b)) return;
  pairs.push_back(PairKey(a.serial, b.serial));
}

void TriggerPass::Run(const std::vector<std::unique_ptr<ColliderRecord>>& colliders, const LayerMatrix& layers,
                      const IgnoredPairs& ignores, std::vector<uint64_t>& pairs) {
  const size_t firstPair = pairs.size();
  items_.clear();
  records_.clear();
  ranges_.clear();
  large_.clear();
  bool anyTrigger = false;
  size_t cellCount = 0;
  for (const auto& owned : colliders) {
    const ColliderRecord& record = *owned;
    if (record.body && !record.body->detects) continue;
    Item item{record.world.min, record.world.max,  record.body, kNoQuerier, static_cast<uint8_t>(record.layer),
              record.trigger,   record.hasIgnores, false};
    const CellRange range = RangeOf(record.world.min, record.world.max);
    size_t cells = 1;
    for (int axis = 0; axis < 3; ++axis) {
      const int span = range.hi[axis] - range.lo[axis] + 1;
      item.large = item.large || span > kMaxCellsPerAxis;
      cells *= static_cast<size_t>(span);
    }
    if (item.large) {
      large_.push_back(static_cast<uint32_t>(items_.size()));
    } else {
      cellCount += cells;
    }
    anyTrigger = anyTrigger || record.trigger;
    items_.push_back(item);
    records_.push_back(&record);
    ranges_.push_back(range);
  }
  if (!anyTrigger) return;

  // Counting sort of every (cell, collider) entry into a hash table sized from the count.
  uint32_t buckets = 64;
  while (buckets < cellCount) buckets <<= 1;
  bucketMask_ = buckets - 1;
  bucketEnds_.assign(buckets + 2, 0);
  auto forEachCell = [this](uint32_t item, auto&& visit) {
    const CellRange& r = ranges_[item];
    for (int x = r.lo[0]; x <= r.hi[0]; ++x) {
      for (int y = r.lo[1]; y <= r.hi[1]; ++y) {
        for (int z = r.lo[2]; z <= r.hi[2]; ++z) visit(Bucket(x, y, z));
      }
    }
  };
  for (uint32_t i = 0; i < items_.size(); ++i) {
    if (!items_[i].large) forEachCell(i, [this](uint32_t bucket) { ++bucketEnds_[bucket + 2]; });
  }
  for (uint32_t b = 0; b < buckets; ++b) bucketEnds_[b + 2] += bucketEnds_[b + 1];
  sorted_.resize(cellCount);
  for (uint32_t i = 0; i < items_.size(); ++i) {
    if (items_[i].large) continue;
    forEachCell(i, [this, i](uint32_t bucket) { sorted_[bucketEnds_[bucket + 1]++] = i; });
  }

  for (uint32_t q = 0; q < items_.size(); ++q) {
    if (!items_[q].trigger) continue;
    items_[q].stamp = q;
    if (items_[q].large) {
      for (uint32_t c = 0; c < items_.size(); ++c) Test(q, c, layers, ignores, pairs);
      continue;
    }
    for (uint32_t c : large_) Test(q, c, layers, ignores, pairs);
    forEachCell(q, [&](uint32_t bucket) {
      for (uint32_t k = bucketEnds_[bucket]; k < bucketEnds_[bucket + 1]; ++k)
        Test(q, sorted_[k], layers, ignores, pairs);
    });
  }
  std::sort(pairs.begin() + static_cast<std::ptrdiff_t>(firstPair), pairs.end());
  pairs.erase(std::unique(pairs.begin() + static_cast<std::ptrdiff_t>(firstPair), pairs.end()), pairs.end());
}

}  // namespace engine
