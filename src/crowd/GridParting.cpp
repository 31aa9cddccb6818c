#include "crowd/GridParting.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
// Passes over the pairs in one step: enough for a pack pressed from all
// sides to stand shoulder to shoulder.
constexpr int kPasses = 10;
// The most a disc is moved aside in one step, metres: about a radius, so
// discs made on top of each other part over a few steps, never flung.
constexpr float kMostShift = 0.3f;
// Below this the two centres give no direction to part along.
constexpr float kCoincident = 1e-4f;
// Directions round the compass, one for each of eight discs on one spot.
constexpr std::array<float, 8> kSpreadX{1, 0.7071f, 0, -0.7071f, -1, -0.7071f, 0, 0.7071f};
constexpr std::array<float, 8> kSpreadZ{0, 0.7071f, 1, 0.7071f, 0, -0.7071f, -1, -0.7071f};
}  // namespace

GridParting::Disc GridParting::Heading(const engine::Vec3& position, const engine::Vec3& velocity,
                                       const engine::Vec3& lastPush, float radius, float dt) {
  const engine::Vec3 carried = lastPush * kCarried;
  const engine::Vec3 at = position + (velocity + carried) * dt;
  return {at.x, at.z, at.x - carried.x * dt, at.z - carried.z * dt, radius};
}

std::optional<engine::Vec3> GridParting::Push(const Disc& disc, float dt) {
  engine::Vec3 push{(disc.x - disc.startX) / dt, 0, (disc.z - disc.startZ) / dt};
  const float speed = engine::Magnitude(push);
  if (speed <= 0) return std::nullopt;
  if (speed > kMostShift / dt) push *= kMostShift / dt / speed;
  return push;
}

void GridParting::Part(std::vector<Disc>& discs) {
  if (discs.empty()) return;
  Sort(discs);
  FindPairs();
  // Each pair in a fixed order, so that every run parts the discs alike.
  for (int pass = 0; pass < kPasses; ++pass) {
    // Every other pass runs the list backwards: a push travels both ways.
    for (size_t n = 0; n < pairs_.size(); ++n) {
      const auto [i, j] = pairs_[pass % 2 == 0 ? n : pairs_.size() - 1 - n];
      Disc& a = discs[i];
      Disc& b = discs[j];
      const float gapX = b.x - a.x, gapZ = b.z - a.z;
      const float reach = (a.radius + b.radius) * kPacked;
      const float distanceSquared = gapX * gapX + gapZ * gapZ;
      if (distanceSquared >= reach * reach) continue;
      const float distance = std::sqrt(distanceSquared);
      // Discs on the same spot part at an angle of their own, never both
      // along one axis that a wall may close.
      float alongX = kSpreadX[i % kSpreadX.size()], alongZ = kSpreadZ[i % kSpreadZ.size()];
      if (distance > kCoincident) {
        alongX = gapX / distance;
        alongZ = gapZ / distance;
      }
      const float half = 0.5f * (reach - distance);
      a.x -= alongX * half;
      a.z -= alongZ * half;
      b.x += alongX * half;
      b.z += alongZ * half;
    }
  }
}

void GridParting::Sort(const std::vector<Disc>& discs) {
  float widest = 0;
  for (const Disc& disc : discs) widest = std::max(widest, disc.radius);
  // Discs without a radius never part: any cell size sorts them.
  const float cellSize = widest > 0 ? 2 * widest : 1;
  cells_.resize(discs.size());
  byCell_.resize(discs.size());
  for (uint32_t i = 0; i < discs.size(); ++i) {
    const int64_t cellX = static_cast<int64_t>(std::floor(discs[i].x / cellSize));
    const int64_t cellZ = static_cast<int64_t>(std::floor(discs[i].z / cellSize));
    cells_[i] = {cellX, cellZ, CellKey(cellX, cellZ)};
    byCell_[i] = i;
  }
  std::sort(byCell_.begin(), byCell_.end(), [this](uint32_t a, uint32_t b) {
    return cells_[a].key != cells_[b].key ? cells_[a].key < cells_[b].key : a < b;
  });
}

int64_t GridParting::CellKey(int64_t cellX, int64_t cellZ) { return cellX * (int64_t{1} << 32) + cellZ; }

void GridParting::FindPairs() {
  pairs_.clear();
  // Pairs near enough to touch in this step: cells two radii wide, each pair
  // once, from its earlier disc, listed cell by cell across the ground so
  // that a pass carries a push on along a row. The three cells of a row of
  // neighbours have consecutive keys, so a cell's discs share three ranges.
  const auto firstAtOrAfter = [this](int64_t key) {
    return static_cast<size_t>(std::lower_bound(byCell_.begin(), byCell_.end(), key,
                                                [this](uint32_t index, int64_t k) { return cells_[index].key < k; }) -
                               byCell_.begin());
  };
  for (size_t first = 0; first < byCell_.size();) {
    const Cell& cell = cells_[byCell_[first]];
    size_t last = first + 1;
    while (last < byCell_.size() && cells_[byCell_[last]].key == cell.key) ++last;
    std::array<std::pair<size_t, size_t>, 3> rows;
    for (int dx = -1; dx <= 1; ++dx) {
      rows[dx + 1] = {firstAtOrAfter(CellKey(cell.x + dx, cell.z - 1)),
                      firstAtOrAfter(CellKey(cell.x + dx, cell.z + 1) + 1)};
    }
    for (size_t n = first; n < last; ++n) {
      const uint32_t i = byCell_[n];
      for (const auto& [begin, end] : rows) {
        for (size_t m = begin; m < end; ++m) {
          if (byCell_[m] > i) pairs_.emplace_back(i, byCell_[m]);
        }
      }
    }
    first = last;
  }
}
