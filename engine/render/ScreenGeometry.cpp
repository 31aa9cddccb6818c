/*
 * Collects screen triangles in one index list, cut into runs by texture. Begin must come before
 * the first AddTriangle, which extends the newest run.
 */
#include "engine/render/ScreenGeometry.h"

namespace engine {

void ScreenGeometry::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
}

uint32_t ScreenGeometry::Begin(const std::shared_ptr<Texture>& texture) {
  // Only the newest run is compared, so triangles keep their drawing order.
  if (batches_.empty() || batches_.back().texture != texture) {
    batches_.push_back({texture, static_cast<uint32_t>(indices_.size()), 0});
  }
  return static_cast<uint32_t>(vertices_.size());
}

void ScreenGeometry::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  indices_.insert(indices_.end(), {a, b, c});
  batches_.back().indexCount += 3;
}

}  // namespace engine
