#include "engine/physics/TriggerPass.h"

#include <algorithm>
#include <cmath>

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

int Cell(float coordinate) { return static_cast<int>(std::floor(coordinate * (1.0f / kCellSize))); }
}  // namespace

TriggerPass::CellRange TriggerPass::RangeOf(const ColliderRecord& collider) const {
  CellRange range;
  for (int axis = 0; axis < 3; ++axis) {
    range.lo[axis] = Cell(collider.world.min[axis]);
    range.hi[axis] = Cell(collider.world.max[axis]);
  }
  return range;
}

uint32_t TriggerPass::Bucket(int x, int y, int z) const {
  const uint32_t hash = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
                        static_cast<uint32_t>(z) * 83492791u;
  return hash & bucketMask_;
}

void TriggerPass::Run(const std::vector<std::unique_ptr<ColliderRecord>>& colliders, const LayerMatrix& layers,
                      const IgnoredPairs& ignores, std::vector<uint64_t>& pairs) {
  const size_t firstPair = pairs.size();
  items_.clear();
  large_.clear();
  entries_.clear();
  bool anyTrigger = false;
  for (const auto& collider : colliders) {
    items_.push_back(collider.get());
    anyTrigger = anyTrigger || collider->trigger;
  }
  if (!anyTrigger) return;
  stamps_.assign(items_.size(), kNoQuerier);

  // Grid cells of every collider; the table is sized from the number of entries.
  std::vector<CellRange> ranges(items_.size());
  size_t cellCount = 0;
  for (uint32_t i = 0; i < items_.size(); ++i) {
    const CellRange& range = ranges[i] = RangeOf(*items_[i]);
    bool isLarge = false;
    size_t cells = 1;
    for (int axis = 0; axis < 3; ++axis) {
      const int span = range.hi[axis] - range.lo[axis] + 1;
      isLarge = isLarge || span > kMaxCellsPerAxis;
      cells *= static_cast<size_t>(std::max(span, 1));
    }
    if (isLarge) {
      large_.push_back(i);
    } else {
      cellCount += cells;
    }
  }
  uint32_t buckets = 64;
  while (buckets < cellCount * 2) buckets <<= 1;
  bucketMask_ = buckets - 1;
  bucketStart_.assign(buckets + 1, 0);
  entries_.reserve(cellCount);
  size_t nextLarge = 0;
  for (uint32_t i = 0; i < items_.size(); ++i) {
    if (nextLarge < large_.size() && large_[nextLarge] == i) {
      ++nextLarge;
      continue;
    }
    const CellRange& r = ranges[i];
    for (int x = r.lo[0]; x <= r.hi[0]; ++x) {
      for (int y = r.lo[1]; y <= r.hi[1]; ++y) {
        for (int z = r.lo[2]; z <= r.hi[2]; ++z) {
          const uint32_t bucket = Bucket(x, y, z);
          entries_.push_back({bucket, i});
          ++bucketStart_[bucket + 1];
        }
      }
    }
  }
  for (uint32_t b = 0; b < buckets; ++b) bucketStart_[b + 1] += bucketStart_[b];
  sorted_.resize(entries_.size());
  {
    std::vector<uint32_t> fill(bucketStart_.begin(), bucketStart_.end() - 1);
    for (const Entry& entry : entries_) sorted_[fill[entry.bucket]++] = entry.item;
  }

  for (uint32_t q = 0; q < items_.size(); ++q) {
    if (!items_[q]->trigger) continue;
    stamps_[q] = q;
    const CellRange& r = ranges[q];
    const bool queryIsLarge = std::find(large_.begin(), large_.end(), q) != large_.end();
    if (queryIsLarge) {
      for (uint32_t c = 0; c < items_.size(); ++c) Test(q, c, layers, ignores, pairs);
      continue;
    }
    for (uint32_t c : large_) Test(q, c, layers, ignores, pairs);
    for (int x = r.lo[0]; x <= r.hi[0]; ++x) {
      for (int y = r.lo[1]; y <= r.hi[1]; ++y) {
        for (int z = r.lo[2]; z <= r.hi[2]; ++z) {
          const uint32_t bucket = Bucket(x, y, z);
          for (uint32_t k = bucketStart_[bucket]; k < bucketStart_[bucket + 1]; ++k) {
            Test(q, sorted_[k], layers, ignores, pairs);
          }
        }
      }
    }
  }
  std::sort(pairs.begin() + static_cast<std::ptrdiff_t>(firstPair), pairs.end());
  pairs.erase(std::unique(pairs.begin() + static_cast<std::ptrdiff_t>(firstPair), pairs.end()), pairs.end());
}

void TriggerPass::Test(uint32_t querier, uint32_t candidate, const LayerMatrix& layers, const IgnoredPairs& ignores,
                       std::vector<uint64_t>& pairs) {
  if (stamps_[candidate] == querier) return;
  stamps_[candidate] = querier;
  const ColliderRecord& t = *items_[querier];
  const ColliderRecord& other = *items_[candidate];
  // Two triggers meet from both sides; the lower index reports.
  if (other.trigger && candidate < querier) return;
  if (!BoundsOverlap(t.world, other.world)) return;
  if (!t.body && !other.body) return;
  if (t.body == other.body) return;
  if (!layers.Collides(t.layer, other.layer)) return;
  if (t.hasIgnores && other.hasIgnores && ignores.Contains(t.collider->Id(), other.collider->Id())) return;
  if (!CollidersOverlap(t, other)) return;
  pairs.push_back(PairKey(t.serial, other.serial));
}

}  // namespace engine
